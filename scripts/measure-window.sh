#!/usr/bin/env bash
# Measures the window under Xvfb: the time from start to the first frame shown, the CPU the
# process uses while it waits at the name prompt for 10 s and while it runs the 9000-count
# pause after a game, and its peak memory. Targets: under 300 ms, under 2 % of one core, under
# 60 MB. Usage: scripts/measure-window.sh [runs of the first-frame measurement, default 10]
# It builds the default preset first; TTT3D=path measures another binary instead.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-10}

if [ -z "${TTT3D:-}" ]; then
    scripts/setup.sh test default >/dev/null
fi
binary=$(realpath "${TTT3D:-build/default/ttt3d}")

# A display of its own, so that nothing else draws or takes the CPU meanwhile.
if [ -z "${TTT3D_MEASURE_DISPLAY:-}" ]; then
    export TTT3D_MEASURE_DISPLAY=1
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi

# No sound card under Xvfb: SDL's dummy device still runs the sound thread as a card would.
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
work=$(mktemp -d)
pid=
cleanup() {
    if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT
cd "$work"
ticks=$(getconf CLK_TCK)

now_ns() { date +%s%N; }
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
peak_kb() { awk '/^VmHWM:/ { print $2 }' "/proc/$1/status"; }

# Waits until a dump of the window's screen holds the text; 120 s at most.
wait_for_screen() {
    local text=$1 waited=0
    until grep -qsF "$text" dumps/*.txt; do
        sleep 0.05
        waited=$((waited + 1))
        if [ "$waited" -gt 2400 ] || ! kill -0 "$pid" 2>/dev/null; then
            echo "measure-window: the screen never showed \"$text\"" >&2
            exit 1
        fi
    done
}

# Percent of one core used by the process over the given seconds.
cpu_percent() {
    local seconds=$1 before after
    before=$(cpu_ticks "$pid")
    sleep "$seconds"
    after=$(cpu_ticks "$pid")
    awk -v t=$((after - before)) -v hz="$ticks" -v s="$seconds" \
        'BEGIN { printf "%.2f", 100 * t / hz / s }'
}

stop() {
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    pid=
}

# The window writes the wall-clock time of its first frame to TTT3D_FIRST_FRAME_LOG.
frames=()
for _ in $(seq "$runs"); do
    rm -f first-frame
    started=$(now_ns)
    TTT3D_FIRST_FRAME_LOG=$work/first-frame "$binary" --keys /dev/null 2>/dev/null &
    pid=$!
    until [ -s first-frame ]; do sleep 0.01; done
    frames+=($((($(cat first-frame) - started) / 1000000)))
    stop
done
first_frame=$(printf '%s\n' "${frames[@]}" | sort -n |
    awk '{ v[NR] = $1 } END { printf "median %d ms, max %d ms", v[int((NR + 1) / 2)], v[NR] }')

# The title plays, then the game asks the name and waits for the keyboard.
rm -rf dumps
"$binary" --keys /dev/null --dump-dir dumps 2>/dev/null &
pid=$!
wait_for_screen "What is your name"
sleep 1
prompt_cpu=$(cpu_percent 10)
prompt_peak=$(peak_kb "$pid")
stop

# A game the computer wins; the 9000-count pause follows its "HURRAH I WON !!!".
printf 'Ann\nn\n2\n\n111\n211\n311\n121\n221\n421\n' >game.keys
rm -rf dumps
"$binary" --keys game.keys --dump-dir dumps 2>/dev/null &
pid=$!
wait_for_screen "HURRAH I WON !!!"
sleep 0.5
pause_cpu=$(cpu_percent 8)
pause_peak=$(peak_kb "$pid")
stop

peak=$(printf '%s\n%s\n' "$prompt_peak" "$pause_peak" | sort -n | tail -1)
echo "first frame after start ($runs runs): $first_frame (target under 300 ms)"
echo "CPU waiting at the name prompt, 10 s: $prompt_cpu % of one core (target under 2 %)"
echo "CPU in the 9000-count pause, 8 s of it: $pause_cpu % of one core (target under 2 %)"
echo "peak memory: $(awk -v k="$peak" 'BEGIN { printf "%.1f", k / 1024 }') MB (target under 60 MB)"
