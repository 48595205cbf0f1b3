# The Debian package that `cpack` builds from the install rules (scripts/package.sh runs it).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ttt3d)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "3-D tic-tac-toe on a 4x4x4 cube against the computer")
# Debian shows the description as it stands: lines under 80 characters.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
       "Four boards of 4x4 stacked into a cube and 76 winning lines: your X against"
       "the computer's O, at one of two strengths. The game looks, sounds and paces"
       "like it did on a PC with a colour graphics adapter: a 320x200 four-colour"
       "screen for the boards, an 80-column text screen for the dialogue and the"
       "speaker's tune. It also runs without a window, from a file of keys, for"
       "scripts and screen readers.")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TTT3D_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# dpkg-shlibdeps reads the libraries every installed binary needs, the window module too.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
