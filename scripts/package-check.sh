#!/usr/bin/env bash
# The proof that the Debian package works on a machine that has nothing yet: builds it with
# scripts/package.sh on a fresh minimal Debian 12 root, installs it with apt into a second
# fresh root (so only its declared dependencies come with it), plays a headless game there as
# a normal user, checks the manual page, the desktop entry, the metainfo and the icons, and
# purges it again with nothing of it left behind.
# Needs root (chroot, mount), debootstrap or a cached root, and the Debian mirror. Builds the
# committed HEAD, as a clone would. Takes a few minutes.
#   TTT3D_FRESH_ROOT  the tar of a minimal Debian 12 root to start from; made with debootstrap
#                     when it does not exist (default /tmp/fresh-root.tar)
set -euo pipefail
cd "$(dirname "$0")/.."
[ "$(id -u)" -eq 0 ] || { echo "package-check.sh: needs root (chroot, mount)" >&2; exit 2; }
cache=${TTT3D_FRESH_ROOT:-/tmp/fresh-root.tar}
project=$PWD
app_id=io.github.ttt3d.ttt3d

step() { echo "== $* ($SECONDS s)"; }
# Runs a command and shows what it said only when it fails.
quietly() {
    local log
    log=$(mktemp)
    if ! "$@" >"$log" 2>&1; then
        cat "$log" >&2
        rm -f "$log"
        return 1
    fi
    rm -f "$log"
}

if [ ! -f "$cache" ]; then
    step "making a minimal Debian 12 root with debootstrap"
    command -v debootstrap >/dev/null ||
        DEBIAN_FRONTEND=noninteractive apt-get install -y -qq debootstrap >/dev/null
    mirror=$(awk '/^URIs:/ { print $2; exit }' /etc/apt/sources.list.d/debian.sources 2>/dev/null || true)
    [ -n "$mirror" ] || mirror=$(awk '/^deb / { print $2; exit }' /etc/apt/sources.list 2>/dev/null || true)
    staging=$(mktemp -d /tmp/ttt3d-debootstrap.XXXX)
    debootstrap --variant=minbase bookworm "$staging" "${mirror:-http://deb.debian.org/debian}" >/dev/null
    tar -C "$staging" -cf "$cache" .
    rm -rf --one-file-system "$staging"
fi

roots=()
cleanup() {
    for root in "${roots[@]}"; do
        umount -l "$root/tmp" "$root/sys" "$root/dev" "$root/proc" 2>/dev/null || true
        rm -rf --one-file-system "$root"
    done
}
trap cleanup EXIT

# A fresh root with the host's package sources, ready to chroot into; its path in $root.
fresh_root() {
    root=$(mktemp -d /tmp/ttt3d-root.XXXX)
    roots+=("$root")
    tar -C "$root" -xf "$cache"
    # The host's sources in place of debootstrap's, which name the same mirror.
    rm -f "$root/etc/apt/sources.list"
    # Not the deb-src entry that scripts/windows.sh adds: the package needs none, and a file
    # named after the project would count as one the package left behind.
    for entry in /etc/apt/sources.list.d/*.sources; do
        if [ -f "$entry" ] && [ "$(basename "$entry")" != ttt3d-sources.sources ]; then
            cp "$entry" "$root/etc/apt/sources.list.d/"
        fi
    done
    [ ! -f /etc/apt/sources.list ] || cp /etc/apt/sources.list "$root/etc/apt/"
    cp /etc/resolv.conf "$root/etc/resolv.conf"
    mount -t proc proc "$root/proc"
    mount --rbind /dev "$root/dev"
    mount -t sysfs sys "$root/sys"
    mount -t tmpfs tmp "$root/tmp"
}
in_root() { # root command...
    local root=$1
    shift
    chroot "$root" /usr/bin/env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        HOME=/root DEBIAN_FRONTEND=noninteractive CMAKE_BUILD_PARALLEL_LEVEL="${CMAKE_BUILD_PARALLEL_LEVEL:-4}" \
        /bin/bash -c "$*"
}

step "building the package on a fresh root"
fresh_root
builder=$root
git clone -q "$project" "$builder/project"
in_root "$builder" 'cd /project && scripts/package.sh' >"$builder/package.log" 2>&1 || {
    tail -20 "$builder/package.log" >&2
    echo "package-check.sh: scripts/package.sh failed on the fresh root" >&2
    exit 1
}
grep -A20 '^== lintian' "$builder/package.log" | sed 's/^/  /'
deb=$(tail -1 "$builder/package.log")
built=$SECONDS

step "installing $(basename "$deb") into a second fresh root"
fresh_root
player=$root
cp "$builder/project/$deb" "$player/root/"
cp "$project/bench/three-games.keys" "$player/root/"
in_root "$player" 'dpkg-query -W -f "\${Package}\n" | sort' >"$player/before.txt"
quietly in_root "$player" \
    "apt-get update -qq && apt-get install -y -qq --no-install-recommends ./root/$(basename "$deb")"
in_root "$player" 'dpkg-query -W -f "\${Package}\n" | sort' >"$player/after.txt"
echo "  apt brought $(comm -13 "$player/before.txt" "$player/after.txt" | grep -vcx ttt3d) dependencies:" \
    "$(in_root "$player" 'dpkg-query -W -f "\${Depends}" ttt3d')"
in_root "$player" 'dpkg -L ttt3d' >"$player/files.txt"
installed=$SECONDS

failed=0
check() { # what command...
    local what=$1
    shift
    if out=$("$@" 2>&1); then
        echo "  ok: $what"
    else
        echo "  FAILED: $what" >&2
        echo "$out" | sed 's/^/    /' >&2
        failed=1
    fi
}

step "playing as a normal user, with nothing but the package's dependencies"
in_root "$player" 'useradd --create-home player && cp /root/three-games.keys /home/player/'
as_player() { in_root "$player" "su - player -c '$*'"; }
version=$(in_root "$player" 'dpkg-query -W -f "\${Version}" ttt3d')
check "ttt3d --version says ttt3d $version" \
    test "$(as_player 'ttt3d --version')" = "ttt3d $version"
check "a headless game from bench/three-games.keys ends with status 0 and says goodbye" \
    as_player 'ttt3d --headless --keys three-games.keys --transcript game.txt && grep -q "See you soon!" game.txt'
check "without a display it finds its window front end and answers that no window opens, status 1" \
    as_player 'ttt3d 2>err.txt; test $? -eq 1 && grep -q "cannot open a window" err.txt'
check "without a terminal it finds its terminal front end and answers that it has none, status 1" \
    as_player 'ttt3d --terminal </dev/null >/dev/null 2>err.txt; test $? -eq 1 && grep -q "no terminal to play on" err.txt'

step "checking the window, the manual page, the desktop entry, the metainfo and the icons"
quietly in_root "$player" 'apt-get install -y -qq --no-install-recommends man-db desktop-file-utils appstream xvfb xauth'
check "in a window on a virtual display it runs until stopped, with no error" \
    as_player 'SDL_AUDIODRIVER=dummy xvfb-run -a sh -c "timeout 5 ttt3d --mute 2>err.txt; echo \$? >status";
               test $(cat status) -eq 124 && test ! -s err.txt'
check "man -w ttt3d finds the section-6 page" \
    test "$(as_player 'man -w ttt3d')" = /usr/share/man/man6/ttt3d.6.gz
check "the manual page formats without warnings" \
    in_root "$player" 'test -z "$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings ttt3d 2>&1 >/dev/null)"'
check "desktop-file-validate accepts the entry" \
    in_root "$player" "desktop-file-validate /usr/share/applications/$app_id.desktop"
check "appstreamcli validate --no-net accepts the metainfo" \
    in_root "$player" "appstreamcli validate --no-net /usr/share/metainfo/$app_id.metainfo.xml"
for icon in {16x16,24x24,32x32,48x48,64x64,128x128,256x256}/apps/ttt3d.png scalable/apps/ttt3d.svg; do
    check "the icon hicolor/$icon" test -s "$player/usr/share/icons/hicolor/$icon"
done
check "the desktop entry's program is on a user's PATH" \
    test "$(as_player "command -v \$(sed -n s/^Exec=//p /usr/share/applications/$app_id.desktop)")" = /usr/games/ttt3d

step "purging the package"
quietly in_root "$player" 'apt-get purge -y -qq ttt3d'
check "dpkg no longer knows ttt3d, not even its configuration" \
    in_root "$player" 'test -z "$(dpkg-query -W -f "\${db:Status-Abbrev}" ttt3d 2>/dev/null | grep -v "^[pu]n")"'
left=()
while read -r path; do
    if [ -e "$player$path" ] && [ ! -d "$player$path" ]; then left+=("$path"); fi
done <"$player/files.txt"
[ -d "$player/usr/share/doc/ttt3d" ] && left+=(/usr/share/doc/ttt3d/)
strays=$(find "$player" -xdev \( -path "$player/root" -o -path "$player/home" -o -path "$player/proc" \) -prune \
    -o -name '*ttt3d*' -print | sed "s|^$player||")
check "no file of the package is left: ${left[*]:-none}" test ${#left[@]} -eq 0
check "no file named after it anywhere: ${strays:-none}" test -z "$strays"

echo "package-check: build ${built}s, install $((installed - built))s, checks $((SECONDS - installed))s," \
    "total ${SECONDS}s"
exit $failed
