# The native build: the headless, terminal and window front ends, the program that opens them,
# its installation, its tests, benchmarks and fuzzers. Included by CMakeLists.txt.
# PNG, through libpng, for the native front ends alone: they hand it to the dumps
# (frontend::PictureWriter) and write their screenshots with it; the page writes no pictures.
# Outside Windows, the first picture written loads libpng (and with it zlib), so that a run
# that writes none maps neither: the writer takes only libpng's header.
if(WIN32)
    ttt3d_module(ttt3d_png media/png SHARED_WITH_MODULES PUBLIC ttt3d_machine PRIVATE PNG::PNG)
else()
    ttt3d_module(ttt3d_png media/png SHARED_WITH_MODULES PUBLIC ttt3d_machine
                 PRIVATE ${CMAKE_DL_LIBS})
    target_include_directories(ttt3d_png PRIVATE
                               $<TARGET_PROPERTY:PNG::PNG,INTERFACE_INCLUDE_DIRECTORIES>)
    target_compile_definitions(ttt3d_png PRIVATE
                               $<TARGET_PROPERTY:PNG::PNG,INTERFACE_COMPILE_DEFINITIONS>)
endif()
# The running program's folder, for the module loader and the console twin, which takes nothing
# else of the front ends.
ttt3d_module(ttt3d_program_folder frontend/system ONLY ProgramFolder)
ttt3d_module(ttt3d_headless frontend/headless PUBLIC ttt3d_frontend ttt3d_keys ttt3d_machine
             ttt3d_system PRIVATE ttt3d_png ttt3d_streams)
include(GNUInstallDirs)
if(WIN32)
    # Beside the program, as everything of it on Windows.
    set(TTT3D_MODULE_DIR ${CMAKE_INSTALL_BINDIR})
else()
    set(TTT3D_MODULE_DIR ${CMAKE_INSTALL_LIBDIR}/ttt3d)
endif()
file(RELATIVE_PATH module_from_program ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_FULL_LIBDIR}/ttt3d)

# A front end that the program opens as a module only when a run asks for it, so that no
# other run maps its libraries. The module holds the front end's own code alone and calls back
# into the program for the rest (the program exports its symbols and holds whole every library
# made SHARED_WITH_MODULES), so there is one copy of each; the front end's tests link the same
# objects. `name`_entry shows the program the folder's public headers alone (its entry point
# and options), and the program learns where to look for the module as
# TTT3D_`ID`_MODULE_NAME, _FROM_PROGRAM and _INSTALLED.
#   ttt3d_frontend_module(name folder FILE file-name ID id [LIBRARIES libs...]
#                         [OBJECTS targets...] [PUBLIC libs...] [PRIVATE libs...])
# LIBRARIES: the outside libraries that only the module links (and the tests with it);
# OBJECTS: other folders' object libraries that the module holds as well.
function(ttt3d_frontend_module name dir)
    cmake_parse_arguments(PARSE_ARGV 2 arg "" "FILE;ID" "LIBRARIES;OBJECTS;PUBLIC;PRIVATE")
    ttt3d_module(${name} ${dir} OBJECT PUBLIC ${arg_PUBLIC} PRIVATE ${arg_PRIVATE})
    target_link_libraries(${name} PRIVATE ${arg_LIBRARIES})
    set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE ON)
    set(objects $<TARGET_OBJECTS:${name}>)
    foreach(other ${arg_OBJECTS})
        list(APPEND objects $<TARGET_OBJECTS:${other}>)
    endforeach()
    add_library(${name}_module MODULE ${objects})
    target_link_libraries(${name}_module PRIVATE ${arg_LIBRARIES})
    ttt3d_target_settings(${name}_module)
    set_target_properties(${name}_module PROPERTIES PREFIX "" OUTPUT_NAME ${arg_FILE}
                          LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
    add_library(${name}_entry INTERFACE)
    target_link_libraries(${name}_entry INTERFACE ttt3d_frontend)
    ttt3d_record_target(${name}_entry ${dir})
    set(file_name ${arg_FILE}${CMAKE_SHARED_MODULE_SUFFIX})
    set(TTT3D_${arg_ID}_MODULE_INSTALLED ${CMAKE_INSTALL_FULL_LIBDIR}/ttt3d/${file_name}
        PARENT_SCOPE)
    set_property(GLOBAL APPEND PROPERTY ttt3d_frontend_modules ${name}_module)
    set_property(GLOBAL APPEND PROPERTY ttt3d_module_definitions
                 TTT3D_${arg_ID}_MODULE_NAME="${file_name}"
                 TTT3D_${arg_ID}_MODULE_FROM_PROGRAM="${module_from_program}/${file_name}"
                 TTT3D_${arg_ID}_MODULE_INSTALLED="${CMAKE_INSTALL_FULL_LIBDIR}/ttt3d/${file_name}")
endfunction()

# The core: everything but the window and the terminal, as the tests link it.
add_library(ttt3d_core INTERFACE)
target_link_libraries(ttt3d_core INTERFACE ttt3d_game ttt3d_headless)

# libchafa draws the terminal front end's images and symbols; only that front end links it, so
# that the window and a headless run map no libchafa or GLib. It speaks to POSIX terminals: on
# Windows the program takes only its options' header.
if(WIN32)
    add_library(ttt3d_terminal_entry INTERFACE)
    target_link_libraries(ttt3d_terminal_entry INTERFACE ttt3d_frontend)
    ttt3d_record_target(ttt3d_terminal_entry frontend/terminal)
else()
    ttt3d_frontend_module(ttt3d_terminal frontend/terminal FILE ttt3d-terminal ID TERMINAL
                          LIBRARIES PkgConfig::chafa
                          PUBLIC ttt3d_frontend ttt3d_keys ttt3d_machine ttt3d_picture ttt3d_raster
                          ttt3d_system PRIVATE ttt3d_png ttt3d_streams)
endif()
# SDL's headers stay in src/frontend/speaker/ and src/frontend/window/: only the speaker, the
# window front end and their tests see them, and a run without a window or the local speaker
# maps none of SDL's libraries.
if(TARGET SDL2::SDL2)
    set(ttt3d_sdl_libraries SDL2::SDL2)
else()
    set(ttt3d_sdl_libraries ${SDL2_LIBRARIES})
endif()
# The speaker: part of the window's module, and a module of its own for the terminal playing
# on the local sound device, which then maps SDL's audio but none of the window's code.
set(ttt3d_speaker_links PUBLIC ttt3d_frontend ttt3d_machine PRIVATE ttt3d_picture ttt3d_streams
    ttt3d_system)
if(WIN32)
    ttt3d_module(ttt3d_speaker frontend/speaker OBJECT ${ttt3d_speaker_links})
    target_link_libraries(ttt3d_speaker PRIVATE ${ttt3d_sdl_libraries})
    set_target_properties(ttt3d_speaker PROPERTIES POSITION_INDEPENDENT_CODE ON)
else()
    ttt3d_frontend_module(ttt3d_speaker frontend/speaker FILE ttt3d-speaker ID SPEAKER
                          LIBRARIES ${ttt3d_sdl_libraries} ${ttt3d_speaker_links})
endif()
# The window's display failures are the X library's to report; the front end takes them over.
set(ttt3d_window_libraries ${ttt3d_sdl_libraries})
if(NOT WIN32)
    list(APPEND ttt3d_window_libraries X11::X11)
endif()
ttt3d_frontend_module(ttt3d_window frontend/window FILE ttt3d-window ID WINDOW
                      LIBRARIES ${ttt3d_window_libraries} OBJECTS ttt3d_speaker
                      PUBLIC ttt3d_frontend ttt3d_keys ttt3d_machine ttt3d_picture
                      PRIVATE ttt3d_png ttt3d_speaker ttt3d_streams ttt3d_system)
if(NOT TARGET SDL2::SDL2)
    target_include_directories(ttt3d_speaker PRIVATE ${SDL2_INCLUDE_DIRS})
    target_include_directories(ttt3d_window PRIVATE ${SDL2_INCLUDE_DIRS})
endif()

# The program's entry points are in src/main/: Main.cpp and the window module's loader here,
# WebMain.cpp for the page (src/frontend/web/).
file(GLOB ttt3d_main_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/main/*.cpp)
list(FILTER ttt3d_main_sources EXCLUDE REGEX "/WebMain\\.cpp$")
if(WIN32)
    # Windows loads a module from beside the program alone, and LoadLibrary checks the file.
    list(FILTER ttt3d_main_sources EXCLUDE REGEX "/ModuleFileCheck\\.cpp$")
endif()
ttt3d_system_sources(ttt3d_main_sources)
add_executable(ttt3d ${ttt3d_main_sources})
# The command line is read once, at the start, and most of its code is CLI11's templates: it is
# compiled for size, and kept out of what the program exports to its modules, which never call
# it, for every page of that code and of its symbols that a run maps stays resident.
set_source_files_properties(${PROJECT_SOURCE_DIR}/src/main/CommandLine.cpp PROPERTIES
                            COMPILE_OPTIONS "-Os;-fvisibility=hidden;-fvisibility-inlines-hidden")
target_link_libraries(ttt3d PRIVATE ttt3d_game ttt3d_machine ttt3d_solver ttt3d_frontend ttt3d_headless
                                    ttt3d_terminal_entry ttt3d_window_entry ttt3d_program_folder
                                    ttt3d_streams CLI11::CLI11 ${CMAKE_DL_LIBS})
if(NOT WIN32)
    # The terminal's start opens the speaker's module.
    target_link_libraries(ttt3d PRIVATE ttt3d_speaker_entry)
endif()
ttt3d_target_settings(ttt3d)
ttt3d_record_target(ttt3d main)
# Every part of the machine that the front ends' modules may call, exported to them.
set_target_properties(ttt3d PROPERTIES ENABLE_EXPORTS ON)
get_property(ttt3d_frontend_modules GLOBAL PROPERTY ttt3d_frontend_modules)
if(WIN32)
    # A Windows module names the program it calls back into: it links the program's import
    # library, so it is built after the program.
    foreach(module ${ttt3d_frontend_modules})
        target_link_libraries(${module} PRIVATE ttt3d)
    endforeach()
    target_link_options(ttt3d PRIVATE LINKER:--export-all-symbols)
    # The arguments' and the modules' names are the system's wide text.
    target_link_libraries(ttt3d PRIVATE ttt3d_system)
    # A window for a double-click, without a console window; run from a console, the program
    # takes its parent's (StandardFilesWindows.cpp).
    set_target_properties(ttt3d PROPERTIES WIN32_EXECUTABLE ON)
    include(cmake/WindowsResources.cmake)
    ttt3d_windows_resources(ttt3d ttt3d)
    # Its twin of the console subsystem, which a console waits for: it starts ttt3d.exe.
    add_executable(ttt3d_console ${PROJECT_SOURCE_DIR}/src/main/console/ConsoleTwinWindows.cpp)
    target_link_libraries(ttt3d_console PRIVATE ttt3d_program_folder ttt3d_streams)
    set_target_properties(ttt3d_console PROPERTIES OUTPUT_NAME ttt3d-console)
    ttt3d_target_settings(ttt3d_console)
    ttt3d_record_target(ttt3d_console main/console)
    ttt3d_windows_resources(ttt3d_console ttt3d-console)
    add_dependencies(ttt3d_console ttt3d)
else()
    add_dependencies(ttt3d ${ttt3d_frontend_modules})
endif()
get_property(ttt3d_module_callees GLOBAL PROPERTY ttt3d_module_callees)
# The archives are handed to the linker by their paths, which makes no dependency on their
# targets: some (the picture's) are not among the program's own links, so each is built before
# the program's link and a change of one links the program again.
add_dependencies(ttt3d ${ttt3d_module_callees})
list(TRANSFORM ttt3d_module_callees REPLACE "(.+)" "$<TARGET_FILE:\\1>")
set_property(TARGET ttt3d APPEND PROPERTY LINK_DEPENDS ${ttt3d_module_callees})
target_link_options(ttt3d PRIVATE LINKER:--whole-archive ${ttt3d_module_callees}
                    LINKER:--no-whole-archive)
get_property(ttt3d_module_definitions GLOBAL PROPERTY ttt3d_module_definitions)
target_compile_definitions(ttt3d PRIVATE ${ttt3d_module_definitions})
target_compile_definitions(ttt3d PRIVATE TTT3D_VERSION="${PROJECT_VERSION}")

if(WIN32)
    include(cmake/WindowsPackage.cmake)
else()
    include(cmake/Install.cmake)
    include(cmake/Package.cmake)
endif()

if(TTT3D_BUILD_TESTS)
    enable_testing()
    add_subdirectory(tests)
endif()
# The benchmarks and the tools that measure the window's start.
if(TTT3D_BUILD_BENCHMARKS)
    add_subdirectory(bench)
endif()
if(TTT3D_BUILD_FUZZERS)
    add_subdirectory(tests/fuzz)
endif()
