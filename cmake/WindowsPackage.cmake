# What the Windows zip holds (CPack's ZIP generator, scripts/windows.sh runs it):
# ttt3d-<version>-windows-x64.zip with one folder, ttt3d.exe and every DLL it needs beside it
# (the C++ runtime's, SDL2.dll and the window module), README.txt and the licences. Nothing in it
# needs an installer or anything outside it.
# The DLLs go beside the program in the build tree too, stripped, so that it runs there as
# from the zip.
set(ttt3d_dll_sources "")
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                    OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    if(NOT EXISTS ${path})
        message(FATAL_ERROR "The C++ runtime's ${dll} is not where ${CMAKE_CXX_COMPILER} says")
    endif()
    list(APPEND ttt3d_dll_sources ${path})
endforeach()
list(APPEND ttt3d_dll_sources ${TTT3D_WINDOWS_DEPS}/bin/SDL2.dll)
set(ttt3d_dlls "")
foreach(source ${ttt3d_dll_sources})
    get_filename_component(name ${source} NAME)
    add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/${name}
                       COMMAND ${CMAKE_STRIP} --strip-unneeded -o ${PROJECT_BINARY_DIR}/${name} ${source}
                       DEPENDS ${source} VERBATIM)
    list(APPEND ttt3d_dlls ${PROJECT_BINARY_DIR}/${name})
endforeach()
add_custom_target(ttt3d_dlls ALL DEPENDS ${ttt3d_dlls})
add_dependencies(ttt3d ttt3d_dlls)

install(TARGETS ttt3d ttt3d_console RUNTIME DESTINATION .)
install(TARGETS ttt3d_window_module LIBRARY DESTINATION . RUNTIME DESTINATION .)
install(FILES ${ttt3d_dlls} DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/data/windows/README.txt DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/data/copyright ${PROJECT_SOURCE_DIR}/src/machine/LICENSE-font.txt
              ${PROJECT_SOURCE_DIR}/LICENSE
        DESTINATION licences)
# The licences of what the zip holds of others, from the sources it was built from.
file(GLOB ttt3d_sdl_licence ${TTT3D_WINDOWS_DEPS}/../src/libsdl2-*/LICENSE.txt)
file(GLOB ttt3d_png_licence ${TTT3D_WINDOWS_DEPS}/../src/libpng1.6-*/LICENSE)
file(GLOB ttt3d_zlib_licence ${TTT3D_WINDOWS_DEPS}/../src/zlib-*/README)
install(FILES ${ttt3d_sdl_licence} DESTINATION licences RENAME SDL2-LICENSE.txt)
install(FILES ${ttt3d_png_licence} DESTINATION licences RENAME libpng-LICENSE.txt)
install(FILES ${ttt3d_zlib_licence} DESTINATION licences RENAME zlib-README.txt)
install(FILES /usr/share/doc/mingw-w64-common/copyright DESTINATION licences
        RENAME MinGW-w64-runtime-copyright.txt OPTIONAL)
install(FILES /usr/share/doc/gcc-mingw-w64-base/copyright DESTINATION licences
        RENAME GCC-runtime-copyright.txt OPTIONAL)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME ttt3d)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME ttt3d-${PROJECT_VERSION}-windows-x64)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
