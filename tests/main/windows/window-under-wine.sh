#!/usr/bin/env bash
# The Windows program's window under Wine on a virtual display shows the title as the headless
# run draws it: the window, caught while it rests at one of the title's pauses, is the headless
# dump of that pause at the window's size, all but the edges that the window's scaling smooths.
#   window-under-wine.sh TTT3D-WINE   (scripts/lib/ttt3d-wine.sh; runs its own Xvfb)
set -euo pipefail
if [ -z "${TTT3D_WINDOW_DISPLAY:-}" ]; then
    export TTT3D_WINDOW_DISPLAY=1
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi
runner=$(realpath "$1")
# A Wine prefix of this test's own, beside the other tests' running at the same time.
source "$(dirname "$0")/../../../scripts/lib/wine-prefix.sh"
own_wine_prefix wine-display
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
pid=
trap '[ -z "$pid" ] || kill "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT
cd "$work"
# 3 x 320 by 3 x 240, as --scale 3 opens it.
width=960
height=720
# Pixels that may differ: the edges of the shapes, which the window's scaling smooths (under
# 2 % of them for the title's diagonals; two of the title's screens differ in over 8 %).
allowed=$((width * height * 25 / 1000))

"$runner" --headless --keys "$here/../../../bench/three-games.keys" --transcript transcript.txt \
    --dump-dir headless </dev/null >/dev/null
# The title's dumps: those before the first question, but for any a black window would pass.
convert -size "${width}x${height}" xc:black black.png
references=()
for dump in headless/*.png; do
    grep -q 'What is your name' "${dump%.png}.txt" && break
    convert "$dump" -filter point -resize "${width}x${height}!" "${dump%.png}-window.png"
    lit=$(compare -metric AE -fuzz 5% black.png "${dump%.png}-window.png" null: 2>&1 || true)
    if [ "$lit" -gt $((2 * allowed)) ]; then
        references+=("${dump%.png}-window.png")
    fi
done

: >none.keys
SDL_AUDIODRIVER=dummy "$runner" --keys none.keys --scale 3 2>stderr.txt &
pid=$!
for _ in $(seq 1 600); do
    if ! kill -0 "$pid" 2>/dev/null; then
        echo "the window ended: $(cat stderr.txt)" >&2
        exit 1
    fi
    window=$(xwininfo -root -tree 2>/dev/null | awk '/"3-D Tic-Tac-Toe"/ { print $1; exit }')
    if [ -n "$window" ] && xwd -id "$window" -silent >shot.xwd 2>/dev/null &&
        convert xwd:shot.xwd shot.png 2>/dev/null; then
        for reference in "${references[@]}"; do
            differing=$(compare -metric AE -fuzz 5% shot.png "$reference" null: 2>&1 || true)
            if [[ $differing =~ ^[0-9]+$ ]] && [ "$differing" -le "$allowed" ]; then
                echo "the window shows ${reference%-window.png}.png ($differing pixels differ)"
                exit 0
            fi
        done
    fi
    sleep 0.1
done
echo "the window never showed one of the title's ${#references[@]} screens" >&2
exit 1
