#!/usr/bin/env bash
# Measures the Windows version: the size of its zip, and under Wine on Xvfb the time from the
# start of the program (Wine's start included, its prefix made beforehand) to the window's
# first picture on the screen (as bench/first_picture.cpp sees it, built for Linux by the
# bench preset), median and largest of RUNS runs (10 unless told). It builds the zip and the
# watcher first.
# Usage: scripts/measure-windows.sh [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
runs=${1:-10}

if [ -z "${TTT3D_MEASURE_DISPLAY:-}" ]; then
    scripts/windows.sh >/dev/null
    cmake --preset bench >/dev/null
    cmake --build --preset bench --target ttt3d_first_picture >/dev/null
    export TTT3D_MEASURE_DISPLAY=1
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi

zip=$(ls build/windows/ttt3d-*-windows-x64.zip)
watcher=$(realpath build/bench/bench/ttt3d_first_picture)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
: >none.keys
frames=()
for _ in $(seq "$runs"); do
    # The watcher ends the program once its first picture is seen.
    read -r _ picture _ < <(SDL_AUDIODRIVER=dummy "$watcher" 0 \
        "$root/scripts/lib/ttt3d-wine.sh" --keys none.keys 2>/dev/null)
    frames+=($((picture / 1000)))
done
echo "zip: $(basename "$zip"), $(($(stat -c %s "$root/$zip") / 1024)) KB"
echo "window under Wine, start to first picture: $(printf '%s\n' "${frames[@]}" | python3 "$root/scripts/lib/median.py" '%d ms')"
