# Where `cmake --install` puts the program, its front ends and what a desktop needs to
# offer it: the desktop entry, the icon in every hicolor size, the AppStream metainfo, the
# manual page and the licences. The version and release date come from the top-level
# CMakeLists.txt only.
include(GNUInstallDirs)

set(TTT3D_APP_ID io.github.ttt3d.ttt3d)
set(TTT3D_MAINTAINER "The ttt3d developers <ttt3d@users.noreply.github.com>"
    CACHE STRING "Name and address for the Debian package and its changelog")

find_program(TTT3D_GZIP gzip REQUIRED)
find_program(TTT3D_DATE date REQUIRED)
execute_process(COMMAND ${TTT3D_DATE} -u -R -d "${TTT3D_RELEASE_DATE} 12:00:00"
                OUTPUT_VARIABLE TTT3D_RELEASE_DATE_RFC2822 OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)

set(ttt3d_data ${PROJECT_SOURCE_DIR}/data)
set(ttt3d_out ${PROJECT_BINARY_DIR}/data)
configure_file(${ttt3d_data}/ttt3d.6.in ${ttt3d_out}/ttt3d.6 @ONLY)
configure_file(${ttt3d_data}/${TTT3D_APP_ID}.metainfo.xml.in
               ${ttt3d_out}/${TTT3D_APP_ID}.metainfo.xml @ONLY)
configure_file(${ttt3d_data}/changelog.in ${ttt3d_out}/changelog @ONLY)

# Debian keeps manual pages and changelogs compressed; -n leaves the time out, so that the
# same sources give the same package.
foreach(name ttt3d.6 changelog)
    add_custom_command(OUTPUT ${ttt3d_out}/${name}.gz
                       COMMAND ${TTT3D_GZIP} -9nf -k ${ttt3d_out}/${name}
                       DEPENDS ${ttt3d_out}/${name} VERBATIM)
endforeach()
add_custom_target(ttt3d_docs ALL DEPENDS ${ttt3d_out}/ttt3d.6.gz ${ttt3d_out}/changelog.gz)

install(TARGETS ttt3d RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# Where the program looks for its front ends, relative to its own place.
install(TARGETS ttt3d_window_module ttt3d_terminal_module ttt3d_speaker_module
        LIBRARY DESTINATION ${TTT3D_MODULE_DIR})
install(FILES ${ttt3d_data}/${TTT3D_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${ttt3d_out}/${TTT3D_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 16 24 32 48 64 128 256)
    install(FILES ${ttt3d_data}/icons/hicolor/${size}x${size}/apps/ttt3d.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${ttt3d_data}/icons/ttt3d.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${ttt3d_out}/ttt3d.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${ttt3d_data}/copyright ${ttt3d_out}/changelog.gz
              ${PROJECT_SOURCE_DIR}/src/machine/LICENSE-font.txt
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
