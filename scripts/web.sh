#!/usr/bin/env bash
# Builds the web page into build/web/ (index.html, ttt3d.js, ttt3d.wasm), installing what is
# missing first. `scripts/web.sh serve [PORT]` then serves it on http://127.0.0.1:PORT/ (8080).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh web

# Debian's emcc runs its JavaScript tools with the node on PATH, which finds Debian's acorn
# only here when it is not Debian's own node.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
# Emscripten keeps a lock and notes in its cache; Debian's is read-only for a user. A cache of
# our own, writable, that uses Debian's prebuilt libraries (nothing is built or fetched).
export EM_CACHE=$PWD/build/em-cache
system_cache=$(dirname "$(command -v emcc)")/../share/emscripten/cache
[ -d "$system_cache" ] || system_cache=/usr/share/emscripten/cache
mkdir -p "$EM_CACHE"
[ -e "$EM_CACHE/sysroot" ] || ln -s "$(realpath "$system_cache/sysroot")" "$EM_CACHE/sysroot"
[ -e "$EM_CACHE/sysroot_install.stamp" ] || cp "$system_cache/sysroot_install.stamp" "$EM_CACHE/"

if ! configured=$(emcmake cmake -S . -B build/web-build -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DTTT3D_WEB_DIR="$PWD/build/web" 2>&1); then
    echo "$configured" >&2
    exit 1
fi
cmake --build build/web-build

if [ "${1:-}" = serve ]; then
    exec python3 scripts/lib/serve-page.py "${2:-8080}" build/web
fi
