#!/usr/bin/env bash
# Screenshots of the terminal front end in xterm on a virtual display: the board screen in
# sixel (xterm -ti vt340, --terminal-graphics auto) and as symbols (a 256-colour xterm), and
# the symbols at the two sizes people use, at 80x25 in xterm's own font (misc-fixed) and at
# 100x30 in Unifont, each after the keys of a game's first move. Look at them before keeping
# them.
# Usage: scripts/terminal-screenshots.sh [OUTPUT-DIR] (default docs/screenshots)
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(realpath -m "${1:-docs/screenshots}")
binary=$(realpath "${TTT3D:-build/default/ttt3d}")
mkdir -p "$out"

if [ -z "${TTT3D_SCREENSHOT_DISPLAY:-}" ]; then
    export TTT3D_SCREENSHOT_DISPLAY=1
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi

work=$(mktemp -d)
terminal=
cleanup() {
    if [ -n "$terminal" ]; then kill "$terminal" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT
printf 'Ann\nn\n1\n\n111\n' >"$work/keys"

# shot NAME COLUMNSxROWS GRAPHICS XTERM-OPTIONS...: the xterm window once the program waits
# for a key.
shot() {
    local name=$1 size=$2 graphics=$3
    shift 3
    LANG=C.UTF-8 xterm -geometry "$size+0+0" "$@" \
        -e sh -c "cd '$work' && '$binary' --terminal --terminal-graphics $graphics --mute --pace 0 --keys keys 2>stderr.txt" &
    terminal=$!
    # The title's tune and the first move on real time.
    sleep 25
    local window
    window=$(xwininfo -root -children | awk '/xterm/ { print $1; exit }')
    import -window "$window" "$out/$name.png"
    kill "$terminal"
    wait "$terminal" 2>/dev/null || true
    terminal=
    echo "terminal-screenshots: $out/$name.png"
}

dejavu=(-fa "DejaVu Sans Mono" -fs 10)
shot terminal-sixel 100x32 auto "${dejavu[@]}" -ti vt340 -xrm 'XTerm*decTerminalID: vt340' \
    -xrm 'XTerm*numColorRegisters: 256' -xrm 'XTerm*maxGraphicSize: 2000x2000'
shot terminal-symbols 100x32 symbols "${dejavu[@]}" -tn xterm-256color
shot terminal-symbols-fixed 80x25 symbols -tn xterm-256color
# Unifont's wide glyphs would make xterm's cells two columns wide: its cells are 8 pixels.
shot terminal-symbols-unifont 100x30 symbols -fa "Unifont:charwidth=8" -fs 12 -tn xterm-256color
