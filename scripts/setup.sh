#!/usr/bin/env bash
# Installs the Debian packages that one purpose needs and are missing, then configures and
# builds presets. Usage: scripts/setup.sh PURPOSE [preset...]; the presets named are built,
# or the purpose's own when none is named:
#   play     the game alone (preset play)
#   test     everything scripts/test.sh runs, the browser included (preset default)
#   bench    the benchmarks and what scripts/bench.sh times with (preset bench)
#   fuzz     the libFuzzer harnesses: clang and its sanitizer runtimes (preset fuzz)
#   measure  what scripts/measure-window.sh and scripts/measure-web.sh need: the window under
#            Xvfb with a PulseAudio server of its own, the page in headless Chromium (none)
#   web      the web build only; scripts/web.sh builds it (none)
#   package  what scripts/package.sh needs; it builds the package itself (none)
#   windows  what scripts/windows.sh needs: MinGW-w64, Wine, Debian's sources (none)
set -euo pipefail
cd "$(dirname "$0")/.."

purpose=${1:-play}
shift || true

# What builds the game and its native front ends.
game=(g++ cmake ninja-build pkg-config libsdl2-dev libx11-dev libpng-dev libcli11-dev libchafa-dev)
# What the benchmarks build beside them: the opponent's benchmark, and the window's start
# measuring tools (X11's shared-memory and damage extensions).
benchmarks=(libbenchmark-dev libxext-dev libxdamage-dev)
# What builds the web page.
web=(emscripten node-acorn cmake ninja-build python3)
# Headless Chromium, driven by Debian's python3 through Selenium.
browser=(chromium chromium-driver python3-selenium)
# The window on a virtual X display, drawn with Mesa, its sound on a PulseAudio server.
window=(xvfb xauth libgl1-mesa-dri libglx-mesa0 pulseaudio pulseaudio-utils)
# The terminal front end's tests: tmux as the terminal of the symbols, sixel2png to decode the
# sixel images; for its screenshots (scripts/terminal-screenshots.sh) xterm (-ti vt340),
# xwininfo, and the fonts that the symbols are looked at in: xterm's own (misc-fixed, of
# xfonts-base) and Unifont.
tests=(libgtest-dev libgmock-dev tmux libsixel-bin xterm x11-utils xfonts-base fonts-unifont)
# The Windows version, cross-built with MinGW-w64 and run under Wine (on Xvfb for the window),
# from Debian's source packages of the libraries it needs (dpkg-dev unpacks them).
windows=(g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix wine wine64 dpkg-dev cmake
         ninja-build libcli11-dev googletest xvfb xauth x11-utils x11-apps imagemagick
         bsdutils procps)
presets=()
case $purpose in
play)
    packages=("${game[@]}")
    presets=(play)
    ;;
test)
    packages=("${game[@]}" "${web[@]}" "${browser[@]}" "${window[@]}" "${tests[@]}"
              "${benchmarks[@]}" git clang clang-format libclang-rt-14-dev x11-apps
              libxtst6 libxdamage1 imagemagick time
              desktop-file-utils appstream groff-base librsvg2-bin "${windows[@]}")
    presets=(default)
    ;;
bench)
    packages=("${game[@]}" "${benchmarks[@]}" time)
    presets=(bench)
    ;;
fuzz)
    packages=("${game[@]}" clang libclang-rt-14-dev)
    presets=(fuzz)
    ;;
measure)
    packages=("${game[@]}" "${benchmarks[@]}" "${tests[@]}" "${web[@]}" "${browser[@]}"
              "${window[@]}")
    ;;
web)
    packages=("${web[@]}")
    ;;
package)
    packages=("${game[@]}" dpkg-dev file lintian)
    ;;
windows)
    packages=("${windows[@]}")
    ;;
*)
    echo "setup.sh: no purpose named '$purpose' (play, test, bench, fuzz, measure, web, package or windows)" >&2
    exit 2
    ;;
esac
[ $# -eq 0 ] || presets=("$@")

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'ok installed'; then
        missing+=("$package")
    fi
done

if [ ${#missing[@]} -gt 0 ]; then
    if [ "$(id -u)" -eq 0 ]; then
        echo "Installing: ${missing[*]}"
        apt-get update -qq
        DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
            "${missing[@]}" >/dev/null
    else
        echo "ttt3d needs these Debian packages. Install them with:" >&2
        echo "  sudo apt-get install -y ${missing[*]}" >&2
        exit 1
    fi
fi

# Selenium reaches chromedriver by the name localhost, which a bare root (a chroot, some
# containers) without an /etc/hosts does not resolve.
case $purpose in
test) who="ttt3d's tests need" ;;
measure) who="ttt3d's measurements need" ;;
*) who= ;;
esac
if [ -n "$who" ] && ! getent hosts localhost >/dev/null; then
    if [ "$(id -u)" -eq 0 ]; then
        echo "Naming localhost in /etc/hosts"
        printf '127.0.0.1\tlocalhost\n::1\tlocalhost ip6-localhost ip6-loopback\n' >>/etc/hosts
    else
        echo "$who the name localhost: add '127.0.0.1 localhost' to /etc/hosts" >&2
        exit 1
    fi
fi

for preset in "${presets[@]}"; do
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset"
done
