#!/usr/bin/env bash
# Cross-builds the Windows version with MinGW-w64 and checks it under Wine. First the libraries
# that Debian has no Windows build of: SDL2, libpng and zlib from Debian's own source packages
# (through a deb-src entry), GoogleTest from its sources, CLI11's headers, all built once into
# build/windows-deps/prefix and kept there (a rerun only checks their stamps). Then the windows
# preset, and the zip build/windows/ttt3d-<version>-windows-x64.zip.
# Usage: scripts/windows.sh [deps]; "deps" stops after the libraries. TTT3D_JOBS sets the
# compile jobs (2 for the libraries, 4 for the game).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

scripts/setup.sh windows

deps=$root/build/windows-deps
prefix=$deps/prefix
toolchain=$root/cmake/WindowsToolchain.cmake
mkdir -p "$deps/src" "$deps/build" "$prefix"

# Debian's sources come from the same archive as its packages, through a deb-src entry beside
# the deb ones.
sources_entry=/etc/apt/sources.list.d/ttt3d-sources.sources
ensure_sources() {
    if [ -n "$(apt-cache showsrc zlib 2>/dev/null)" ]; then
        return
    fi
    if [ "$(id -u)" -ne 0 ]; then
        echo "windows.sh: Debian's source packages are needed; add a deb-src entry (as in $sources_entry) and run apt-get update" >&2
        exit 1
    fi
    echo "Adding Debian's source packages to apt ($sources_entry)" >&2
    # The deb entries' archives, suites and keys, as deb-src.
    sed -n '/^Types:/,/^$/p' /etc/apt/sources.list.d/debian.sources 2>/dev/null |
        sed 's/^Types:.*/Types: deb-src/' >"$sources_entry"
    if [ ! -s "$sources_entry" ]; then
        printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: bookworm bookworm-updates\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' >"$sources_entry"
    fi
    apt-get update -qq
}

# The unpacked source of a Debian source package, fetched once: its folder on standard output.
# The archive lists several versions (the release's, its updates'); the newest that a mirror
# serves is taken.
fetch_source() {
    local package=$1 folder version
    folder=$(find "$deps/src" -mindepth 1 -maxdepth 1 -type d -name "$package-*" | head -n 1)
    if [ -z "$folder" ]; then
        ensure_sources
        for version in $(apt-cache showsrc "$package" | sed -n 's/^Version: //p' | sort -urV); do
            if (cd "$deps/src" && apt-get source -qq "$package=$version" >/dev/null 2>&1); then
                break
            fi
        done
        folder=$(find "$deps/src" -mindepth 1 -maxdepth 1 -type d -name "$package-*" | head -n 1)
    fi
    if [ -z "$folder" ]; then
        echo "windows.sh: cannot fetch Debian's source package $package" >&2
        return 1
    fi
    echo "$folder"
}

# Builds one CMake project and installs it into the prefix (TARGET set: builds that target
# alone and leaves the install to the caller), unless its stamp says it is there. True when
# it was built now.
build_cmake() {
    local name=$1 source=$2
    shift 2
    local stamp=$prefix/.built-$name log=$deps/build/$name.log
    [ -e "$stamp" ] && return 1
    echo "== building $name for Windows"
    if ! cmake -S "$source" -B "$deps/build/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DCMAKE_PREFIX_PATH="$prefix" "$@" >"$log" 2>&1 ||
        ! cmake --build "$deps/build/$name" -j "${TTT3D_JOBS:-2}" ${TARGET:+--target "$TARGET"} \
            >>"$log" 2>&1 ||
        { [ -z "${TARGET:-}" ] && ! cmake --install "$deps/build/$name" >>"$log" 2>&1; }; then
        echo "windows.sh: building $name failed; see $log" >&2
        exit 1
    fi
    touch "$stamp"
}

zlib_source=$(fetch_source zlib)
png_source=$(fetch_source libpng1.6)
sdl_source=$(fetch_source libsdl2)
# Debian's zlib source leaves out the Windows resource file that its shared library needs:
# the static library alone, which libpng links.
if TARGET=zlibstatic build_cmake zlib "$zlib_source"; then
    mkdir -p "$prefix/lib" "$prefix/include"
    cp "$deps/build/zlib/libzlibstatic.a" "$prefix/lib/libz.a"
    cp "$zlib_source/zlib.h" "$deps/build/zlib/zconf.h" "$prefix/include/"
fi
build_cmake libpng "$png_source" -DPNG_SHARED=OFF -DPNG_TESTS=OFF \
    -DPNG_EXECUTABLES=OFF -DZLIB_ROOT="$prefix" ||:
build_cmake sdl2 "$sdl_source" -DSDL_TEST=OFF -DSDL_STATIC=OFF ||:
build_cmake googletest /usr/src/googletest -DBUILD_GMOCK=OFF -Dgtest_disable_pthreads=OFF ||:
if [ ! -e "$prefix/.built-cli11" ]; then
    mkdir -p "$prefix/include" "$prefix/share/cmake"
    cp -r /usr/include/CLI "$prefix/include/"
    cp -r /usr/share/cmake/CLI11 "$prefix/share/cmake/"
    touch "$prefix/.built-cli11"
fi
[ "${1:-}" = deps ] && exit 0

cmake --preset windows >/dev/null
cmake --build --preset windows -j "${TTT3D_JOBS:-4}"
# Wine makes its prefix on the first run, with messages of its own: made here, once, so that
# no test sees them.
if [ ! -e build/wine/system.reg ]; then
    echo "== making the Wine prefix build/wine"
    scripts/lib/wine-run.sh wineboot -i >/dev/null 2>&1 || true
    # The registry is written as Wine's server ends.
    WINEPREFIX=$root/build/wine wineserver -w
    if [ ! -e build/wine/system.reg ]; then
        echo "windows.sh: Wine could not make its prefix build/wine" >&2
        exit 1
    fi
fi
(cd build/windows && cpack -G ZIP >/dev/null)
# What the zip must hold for a player, who has nothing else.
zip=$(ls build/windows/ttt3d-*-windows-x64.zip)
folder=$(basename "$zip" .zip)
listing=$(python3 -c 'import sys, zipfile; print("\n".join(zipfile.ZipFile(sys.argv[1]).namelist()))' "$zip")
for entry in ttt3d.exe ttt3d-window.dll SDL2.dll libstdc++-6.dll libgcc_s_seh-1.dll \
    libwinpthread-1.dll README.txt licences/LICENSE licences/SDL2-LICENSE.txt; do
    if ! grep -qxF "$folder/$entry" <<<"$listing"; then
        echo "windows.sh: $zip lacks $entry" >&2
        exit 1
    fi
done
echo "$zip: $(($(stat -c %s "$zip") / 1024)) KB"
