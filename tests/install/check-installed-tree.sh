#!/usr/bin/env bash
# Installs the build into a scratch root and checks what a desktop and a packager rely on:
# every file in its place, the icons at their sizes, a desktop entry and metainfo that their
# validators accept, and an installed program that runs, tells the version and finds its front
# ends.
# Usage: check-installed-tree.sh BUILD_DIR VERSION APP_ID
set -euo pipefail
build=$1 version=$2 app_id=$3
root="$build/install-check"
rm -rf "$root"
DESTDIR="$root" cmake --install "$build" --prefix /usr >/dev/null
usr="$root/usr"
failed=0
fail() { echo "$*" >&2; failed=1; }

expected=(bin/ttt3d
          "share/applications/$app_id.desktop"
          "share/metainfo/$app_id.metainfo.xml"
          share/icons/hicolor/scalable/apps/ttt3d.svg
          share/man/man6/ttt3d.6.gz
          share/doc/ttt3d/copyright share/doc/ttt3d/changelog.gz share/doc/ttt3d/LICENSE-font.txt)
for size in 16 24 32 48 64 128 256; do
    icon="share/icons/hicolor/${size}x$size/apps/ttt3d.png"
    expected+=("$icon")
    if [ -f "$usr/$icon" ]; then
        measured=$(identify -format '%wx%h' "$usr/$icon")
        [ "$measured" = "${size}x$size" ] || fail "$icon is $measured"
    fi
done
for file in "${expected[@]}"; do
    [ -f "$usr/$file" ] || fail "not installed: $file"
done
[ -x "$usr/bin/ttt3d" ] || fail "bin/ttt3d is not executable"

desktop-file-validate "$usr/share/applications/$app_id.desktop" || fail "desktop-file-validate refused the entry"
grep -qx 'Categories=Game;BoardGame;' "$usr/share/applications/$app_id.desktop" ||
    fail "the desktop entry is not in Game;BoardGame;"
appstreamcli validate --no-net --pedantic "$usr/share/metainfo/$app_id.metainfo.xml" >/dev/null ||
    fail "appstreamcli refused the metainfo"
grep -q "<release version=\"$version\"" "$usr/share/metainfo/$app_id.metainfo.xml" ||
    fail "the metainfo does not name release $version"
gzip -dc "$usr/share/man/man6/ttt3d.6.gz" | grep -q "\"ttt3d $version\"" ||
    fail "the manual page does not show version $version"

shown=$("$usr/bin/ttt3d" --version) || fail "the installed program fails on --version"
[ "$shown" = "ttt3d $version" ] || fail "the installed program says '$shown', not 'ttt3d $version'"

# The installed program finds its window front end from where it is installed: with no display
# to open, what fails is the window itself, not the loading of the module.
if refused=$(env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 "$usr/bin/ttt3d" \
                 </dev/null 2>&1); then
    fail "the installed program opened a window without a display"
fi
case $refused in
    *"front end"*) fail "the installed program does not find its window front end: $refused" ;;
    *"cannot open a window"*) ;;
    *) fail "the installed program without a display says: $refused" ;;
esac
# And its terminal front end: with no terminal to play on, what fails is the terminal itself.
if refused=$("$usr/bin/ttt3d" --terminal </dev/null 2>&1); then
    fail "the installed program played in a terminal without one"
fi
case $refused in
    *"front end"*) fail "the installed program does not find its terminal front end: $refused" ;;
    *"no terminal to play on"*) ;;
    *) fail "the installed program without a terminal says: $refused" ;;
esac

[ $failed -eq 0 ] || exit 1
rm -rf "$root"
echo "installed tree complete: ${#expected[@]} files"
