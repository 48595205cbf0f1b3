#!/usr/bin/env bash
# Installs the Debian packages that ttt3d needs and are missing, then configures and builds
# the named preset. Usage: scripts/setup.sh play|test [preset...], or scripts/setup.sh web
# (the packages of the web build only; scripts/web.sh builds it), or scripts/setup.sh package
# (what scripts/package.sh needs; it builds the package itself)
set -euo pipefail
cd "$(dirname "$0")/.."

purpose=${1:-play}
shift || true

packages=(g++ cmake ninja-build pkg-config libsdl2-dev libx11-dev libpng-dev libcli11-dev)
web_packages=(emscripten node-acorn cmake ninja-build python3)
if [ "$purpose" = web ]; then
    packages=("${web_packages[@]}")
fi
if [ "$purpose" = test ]; then
    packages+=("${web_packages[@]}" chromium chromium-driver python3-selenium)
    packages+=(git libgtest-dev libgmock-dev libbenchmark-dev clang clang-format
               libclang-rt-14-dev xvfb xauth x11-apps
               libgl1-mesa-dri libglx-mesa0 libxtst6 libxdamage1 pulseaudio pulseaudio-utils
               imagemagick time
               desktop-file-utils appstream groff-base librsvg2-bin)
fi
if [ "$purpose" = package ]; then
    packages+=(dpkg-dev file lintian)
fi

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

# The browser test reaches its driver by the name localhost, which a bare root (a chroot, some
# containers) without an /etc/hosts does not resolve.
if [ "$purpose" = test ] && ! getent hosts localhost >/dev/null; then
    if [ "$(id -u)" -eq 0 ]; then
        echo "Naming localhost in /etc/hosts"
        printf '127.0.0.1\tlocalhost\n::1\tlocalhost ip6-localhost ip6-loopback\n' >>/etc/hosts
    else
        echo "ttt3d's tests need the name localhost: add '127.0.0.1 localhost' to /etc/hosts" >&2
        exit 1
    fi
fi

[ "$purpose" != web ] && [ "$purpose" != package ] || exit 0
presets=("$@")
[ ${#presets[@]} -gt 0 ] || presets=(default)
for preset in "${presets[@]}"; do
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset"
done
