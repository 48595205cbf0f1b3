#!/usr/bin/env bash
# Measures the Windows version: the size of its zip, and under Wine on Xvfb the time from the
# start of the program (Wine's start included, its prefix made beforehand) to the window's
# first frame, median and largest of RUNS runs (10 unless told). It builds the zip first
# (scripts/windows.sh).
# Usage: scripts/measure-windows.sh [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
runs=${1:-10}

if [ -z "${TTT3D_MEASURE_DISPLAY:-}" ]; then
    scripts/windows.sh >/dev/null
    export TTT3D_MEASURE_DISPLAY=1
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi

zip=$(ls build/windows/ttt3d-*-windows-x64.zip)
work=$(mktemp -d)
pid=
trap '[ -z "$pid" ] || kill "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT
cd "$work"
: >none.keys
now_ns() { date +%s%N; }
frames=()
for _ in $(seq "$runs"); do
    rm -f first-frame
    started=$(now_ns)
    SDL_AUDIODRIVER=dummy TTT3D_FIRST_FRAME_LOG=$work/first-frame \
        "$root/scripts/lib/ttt3d-wine.sh" --keys none.keys 2>/dev/null &
    pid=$!
    until [ -s first-frame ]; do sleep 0.01; done
    frames+=($((($(cat first-frame) - started) / 1000000)))
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    pid=
done
echo "zip: $(basename "$zip"), $(($(stat -c %s "$root/$zip") / 1024)) KB"
echo "window under Wine, start to first frame: $(printf '%s\n' "${frames[@]}" | python3 "$root/scripts/lib/median.py" '%d ms')"
