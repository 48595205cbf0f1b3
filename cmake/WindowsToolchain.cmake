# Cross-builds for 64-bit Windows with Debian's MinGW-w64 (the POSIX-threads variant, whose
# C++ library has std::thread), against the libraries scripts/windows.sh builds into
# build/windows-deps/prefix; the programs it builds run here under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(ttt3d_mingw x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${ttt3d_mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ttt3d_mingw}-g++-posix)
set(CMAKE_RC_COMPILER ${ttt3d_mingw}-windres)

get_filename_component(TTT3D_WINDOWS_DEPS "${CMAKE_CURRENT_LIST_DIR}/../build/windows-deps/prefix"
                       ABSOLUTE)
set(CMAKE_FIND_ROOT_PATH /usr/${ttt3d_mingw} ${TTT3D_WINDOWS_DEPS})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# What runs a built program here: test discovery and ctest start the tests through it.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/lib/wine-run.sh)
