#!/usr/bin/env bash
# Installs what is missing, builds the game as Debian builds its packages (hardening flags,
# warnings reported but not fatal, no tests, the program in /usr/games as Debian keeps its
# games) and makes build/package/ttt3d_<version>_<arch>.deb with CPack; lintian must find no
# error in it. Prints the package's path last.
set -euo pipefail
cd "$(dirname "$0")/.."
# Debian's hardening in full, binding at load time too.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
scripts/setup.sh package

build=build/package-build
out=build/package
rm -rf "$build" "$out"
cmake -S . -B "$build" -G Ninja \
    -DCMAKE_BUILD_TYPE=None \
    -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_BINDIR=games \
    -DCMAKE_COMPILE_WARNING_AS_ERROR=OFF \
    -DTTT3D_BUILD_TESTS=OFF -DTTT3D_BUILD_BENCHMARKS=OFF \
    "-DCMAKE_CXX_FLAGS=$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
    "-DCMAKE_EXE_LINKER_FLAGS=$(dpkg-buildflags --get LDFLAGS)" \
    "-DCMAKE_SHARED_LINKER_FLAGS=$(dpkg-buildflags --get LDFLAGS)" \
    "-DCMAKE_MODULE_LINKER_FLAGS=$(dpkg-buildflags --get LDFLAGS)" >/dev/null
cmake --build "$build"
(cd "$build" && cpack -B "$PWD/../package" >/dev/null)
rm -rf "$out/_CPack_Packages"

shopt -s nullglob
debs=("$out"/ttt3d_*.deb)
[ ${#debs[@]} -eq 1 ] || { echo "package.sh: expected one package in $out, found ${#debs[@]}" >&2; exit 1; }
echo "== lintian"
lintian --fail-on error --tag-display-limit 0 "${debs[0]}"
echo "${debs[0]}"
