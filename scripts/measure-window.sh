#!/usr/bin/env bash
# Measures the window under Xvfb. First its start side by side with the floor, a bare SDL2
# program that opens the same 960x720 window and shows one 320x200 texture scaled in it
# (bench/floor_window.cpp), in interleaved rounds: the time from the start of the process to
# its window mapped and to the first pixel of it on the screen that is not black, as
# bench/first_picture.cpp sees them, and the peak memory 2 s after that; medians, and the
# game's over the floor's. Targets: the first picture within 1.2 times the floor's, the peak
# memory within 1.3 times. Then the CPU the process uses while it waits at the name prompt
# for 10 s and while it runs the 9000-count pause after a game, and its peak memory (targets
# under 2 % of one core, under 60 MB). Then the sound as a player hears it, from a PulseAudio
# server of its own whose null sink runs in real time, recorded by parec: the title's 90 notes
# (each 136.7 ms of sound and 19.5 ms of silence, within 2 ms), how late notes are heard (the
# first of a stream within 50 ms, the others within 30 ms) and how much of that the program's
# placing them on the device's clock is, and the process at the name prompt with the sound on
# (under 0.1 % of one core, under 10 wake-ups a second), while the cursor blinks and once it
# rests lit. The machine's load (/proc/loadavg) is printed with the start's figures.
# Usage: scripts/measure-window.sh [rounds of the start's measurement, default 15]
# It builds the default preset first, and the bench preset for the floor and the watcher;
# TTT3D=path measures another binary instead.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
rounds=${1:-15}

scripts/setup.sh measure default bench >/dev/null
binary=$(realpath "${TTT3D:-build/default/ttt3d}")
floor=$(realpath build/bench/bench/ttt3d_floor_window)
watcher=$(realpath build/bench/bench/ttt3d_first_picture)

# A display of its own, so that nothing else draws or takes the CPU meanwhile.
if [ -z "${TTT3D_MEASURE_DISPLAY:-}" ]; then
    export TTT3D_MEASURE_DISPLAY=1
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi

# No sound card under Xvfb: SDL's dummy device still runs the sound thread as a card would.
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
source scripts/lib/pulse-server.sh
work=$(mktemp -d)
pid=
recorder=
cleanup() {
    for running in "$pid" "$recorder"; do
        if [ -n "$running" ]; then kill "$running" 2>/dev/null || true; fi
    done
    pulse_server_stop
    rm -rf "$work"
}
trap cleanup EXIT
cd "$work"
ticks=$(getconf CLK_TCK)
# No keys: the keyboard takes over at once.
: >none.keys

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

# The same from the run time the scheduler counts for each thread, in nanoseconds: clock ticks
# are too coarse for a figure under 0.1 %. A thread that ends meanwhile is not counted.
run_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ n += $1 } END { print n + 0 }'; }
precise_cpu_percent() {
    local seconds=$1 before after
    before=$(run_ns "$pid")
    sleep "$seconds"
    after=$(run_ns "$pid")
    awk -v t=$((after - before)) -v s="$seconds" 'BEGIN { printf "%.3f", 100 * t / 1e9 / s }'
}

stop() {
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    pid=
}

# Each round starts the floor and the game once, the one first that went second in the round
# before, and keeps "PROGRAM MAPPED_US PICTURE_US PEAK_KB" for each.
start_floor() {
    figures=$("$watcher" 2000 "$floor") || exit 1
    echo "floor $figures" >>starts
}
start_game() {
    figures=$("$watcher" 2000 "$binary" --keys none.keys) || exit 1
    echo "game $figures" >>starts
}
load_before=$(cut -d' ' -f1-3 /proc/loadavg)
for round in $(seq "$rounds"); do
    if [ $((round % 2)) -eq 1 ]; then
        start_floor
        start_game
    else
        start_game
        start_floor
    fi
done
load_after=$(cut -d' ' -f1-3 /proc/loadavg)
start_figures=$(python3 - "$root/scripts/lib" starts <<'PYTHON'
import sys
sys.path.insert(0, sys.argv[1])
from median import median

rows = {"floor": [], "game": []}
with open(sys.argv[2]) as f:
    for line in f:
        name, mapped, shown, peak = line.split()
        rows[name].append((int(mapped) / 1000, int(shown) / 1000, int(peak) / 1024))
figures = [("start to the window mapped", 0, "%.1f ms"),
           ("start to the first picture", 1, "%.1f ms"),
           ("mapped to the first picture", None, "%.1f ms"),
           ("peak memory 2 s after it", 2, "%.1f MB")]
for label, at, form in figures:
    values = {}
    for name, row in rows.items():
        values[name] = median([r[1] - r[0] if at is None else r[at] for r in row])
    print("%-30s game %s, floor %s, game / floor %.2f" % (
        label + ":", form % values["game"], form % values["floor"],
        values["game"] / values["floor"]))
PYTHON
)

# The title plays, then the game asks the name and waits for the keyboard.
rm -rf dumps
"$binary" --keys none.keys --dump-dir dumps 2>/dev/null &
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

# The sound server of the measurement's own.
pulse_server_start "$work/pulse" || exit 1

# What the null sink plays, into NAME.raw, with the wall-clock anchors that place its samples
# in NAME.raw.anchors (see measure-sound.py). A null sink that nothing listened to renders
# 2 s at a time: the recording starts only once that block is over, and a program started
# before would wait for it too. So the program starts after the first anchor, when the
# recording flows.
start_recording() {
    recording=$1.raw
    parec -d "$PULSE_SINK.monitor" --raw --format=s16le --rate=48000 --channels=1 --latency-msec=5 \
        >"$recording" 2>/dev/null &
    recorder=$!
    until pactl list short source-outputs 2>/dev/null | grep -q .; do sleep 0.05; done
    python3 "$root/scripts/measure-sound.py" --anchor "$recording" >"$recording.anchors"
}
stop_recording() {
    python3 "$root/scripts/measure-sound.py" --anchor "$recording" >>"$recording.anchors"
    kill "$recorder"
    wait "$recorder" 2>/dev/null || true
    recorder=
}

# Context switches of each of the process's threads, as "thread count" lines.
switches() {
    local task
    for task in /proc/"$1"/task/*; do
        awk -v t="${task##*/}" '/^(non)?voluntary_ctxt_switches:/ { n += $2 } END { print t, n }' \
            "$task/status" 2>/dev/null || true
    done
}
# Wake-ups between two such lists; a thread started meanwhile counts from zero.
woken_between() {
    awk 'NR == FNR { before[$1] = $2; next } { n += $2 - (($1 in before) ? before[$1] : 0) }
         END { print n + 0 }' <(echo "$1") <(echo "$2")
}

# Plays with the sound on and recorded into NAME.raw, its tones logged in NAME.log, the keys
# from KEYS, until the screen shows TEXT.
play_recorded() {
    local name=$1 keys=$2 text=$3
    rm -rf dumps
    start_recording "$name"
    SDL_AUDIODRIVER=pulseaudio TTT3D_SOUND_LOG=$work/$name.log \
        "$binary" --keys "$keys" --dump-dir dumps 2>/dev/null &
    pid=$!
    wait_for_screen "$text"
}

# The title, then the name prompt with the sound on.
play_recorded title none.keys "What is your name"
shown=$(now_ns)
# The stream stops 2 s after the last note, which may sound a while after the prompt shows:
# then the server holds no stream of the program's that plays. The cursor blinks until about
# 10 s after the prompt showed, then rests lit: each is measured on its own.
waited=0
while pactl list sink-inputs 2>/dev/null | grep -q "Corked: no"; do
    sleep 0.05
    waited=$((waited + 1))
    if [ "$waited" -gt 400 ]; then echo "measure-window: the stream never stopped" >&2; exit 1; fi
done
sleep 0.2
quiet_after=$(awk -v n=$(($(now_ns) - shown)) 'BEGIN { printf "%.1f", n / 1e9 }')
blink_seconds=$(awk -v n=$(($(now_ns) - shown)) 'BEGIN { printf "%.1f", 9.5 - n / 1e9 }')
if awk -v s="$blink_seconds" 'BEGIN { exit !(s < 1) }'; then
    echo "measure-window: the stream stopped too late to measure the blink" >&2
    exit 1
fi
before=$(switches "$pid")
blink_cpu=$(precise_cpu_percent "$blink_seconds")
blink_woken=$(woken_between "$before" "$(switches "$pid")")
sleep "$(awk -v n=$(($(now_ns) - shown)) 'BEGIN { printf "%.2f", 11 - n / 1e9 }')"
before=$(switches "$pid")
rest_cpu=$(precise_cpu_percent 10)
rest_woken=$(woken_between "$before" "$(switches "$pid")")
stop
stop_recording
title_figures=$(python3 "$root/scripts/measure-sound.py" title.raw title.log 90)

# A game the computer wins: its highlight plays after the stream stopped during the moves.
play_recorded game game.keys "Do you want to play again"
stop
stop_recording
game_figures=$(python3 "$root/scripts/measure-sound.py" game.raw game.log)

# Four moves refused for their length, each with two beeps, 2 s apart: the beeps sound on the
# stream that the title left running.
printf 'Ann\nn\n2\n\n1\n1\n1\n1\n' >refused.keys
play_recorded refused refused.keys "Which box"
sleep 10
stop
stop_recording
refused_figures=$(python3 "$root/scripts/measure-sound.py" refused.raw refused.log)

echo "the start beside the floor, medians of $rounds interleaved rounds (load average" \
    "$load_before before, $load_after after; targets: first picture within 1.2 times the" \
    "floor's and under 300 ms, peak memory within 1.3 times):"
echo "$start_figures" | sed 's/^/  /'
echo "CPU waiting at the name prompt, 10 s: $prompt_cpu % of one core (target under 2 %)"
echo "CPU in the 9000-count pause, 8 s of it: $pause_cpu % of one core (target under 2 %)"
echo "peak memory: $(awk -v k="$peak" 'BEGIN { printf "%.1f", k / 1024 }') MB (target under 60 MB)"
echo "with PulseAudio, at the name prompt once the stream stopped (${quiet_after} s after the" \
    "prompt showed), the cursor blinking, $blink_seconds s: $blink_cpu % of one core" \
    "(target under 0.1 %), $(awk -v n="$blink_woken" -v s="$blink_seconds" \
        'BEGIN { printf "%.1f", n / s }') wake-ups a second (target under 10)"
echo "the same from 11 s after the prompt showed, the cursor resting lit, 10 s: $rest_cpu %" \
    "of one core, $(awk -v n="$rest_woken" 'BEGIN { printf "%.1f", n / 10 }') wake-ups a second"
echo "the title as heard:"
echo "$title_figures" | sed 's/^/  /'
echo "a lost game as heard (title, then the highlight after the stream stopped):"
echo "$game_figures" | sed 's/^/  /'
echo "refused moves as heard (title, then beeps on the running stream):"
echo "$refused_figures" | sed 's/^/  /'
