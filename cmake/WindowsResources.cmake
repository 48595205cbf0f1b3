# The Windows resources of a program (data/windows/ttt3d.rc.in): the game's icon, packed from
# the icon's PNGs (data/icons/hicolor/), the version of project(VERSION) and the manifest
# (data/windows/ttt3d.manifest.in: per-monitor DPI awareness, UTF-8 as the code page).
enable_language(RC)
find_package(Python3 COMPONENTS Interpreter REQUIRED)

set(ttt3d_icon_pngs "")
foreach(size 16 24 32 48 64 128 256)
    list(APPEND ttt3d_icon_pngs ${PROJECT_SOURCE_DIR}/data/icons/hicolor/${size}x${size}/apps/ttt3d.png)
endforeach()
set(TTT3D_ICO ${PROJECT_BINARY_DIR}/windows/ttt3d.ico)
add_custom_command(OUTPUT ${TTT3D_ICO}
                   COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/scripts/lib/make-ico.py
                           ${TTT3D_ICO} ${ttt3d_icon_pngs}
                   DEPENDS ${ttt3d_icon_pngs} ${PROJECT_SOURCE_DIR}/scripts/lib/make-ico.py
                   VERBATIM)
set(TTT3D_MANIFEST ${PROJECT_BINARY_DIR}/windows/ttt3d.manifest)
configure_file(${PROJECT_SOURCE_DIR}/data/windows/ttt3d.manifest.in ${TTT3D_MANIFEST} @ONLY)

# Gives `target`, the program `name`.exe, its resources.
function(ttt3d_windows_resources target name)
    set(TTT3D_RC_NAME ${name})
    set(rc ${PROJECT_BINARY_DIR}/windows/${name}.rc)
    configure_file(${PROJECT_SOURCE_DIR}/data/windows/ttt3d.rc.in ${rc} @ONLY)
    set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS "${TTT3D_ICO};${TTT3D_MANIFEST}")
    target_sources(${target} PRIVATE ${rc})
endfunction()
