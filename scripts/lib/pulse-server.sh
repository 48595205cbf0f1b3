#!/usr/bin/env bash
# A PulseAudio server of the caller's own, for the window's tests and measurements: it needs no
# desktop session and runs as root too. Its one sink, a null sink named check (mono, signed
# 16-bit, RATE hertz, 48000 unless given), plays in real time and is recorded from
# check.monitor; a client finds it through PULSE_SERVER and PULSE_SINK. Its socket and files
# are in the folder DIR, made if missing.
#   Sourced: pulse_server_start DIR [RATE] returns once the server answers, with PULSE_SERVER
#   and PULSE_SINK exported; pulse_server_stop ends it (call it from the caller's EXIT trap).
#   Run: pulse-server.sh DIR [RATE] prints PULSE_SERVER=... and PULSE_SINK=... on standard
#   output, one a line, once the server answers, then lasts as long as the server; SIGTERM,
#   SIGINT or SIGHUP ends both.
# A server that does not start is one line on standard error and status 1.

pulse_server_pid=
# The sink's name, which clients and recorders name too.
pulse_server_sink=check
pulse_server_answer_tries=400 # of 0.05 s: 20 s for the server to answer

pulse_server_start() {
    local dir=$1 rate=${2:-48000} who=${0##*/} tries=0
    who=${who%.sh}
    if ! [[ $rate =~ ^[1-9][0-9]*$ ]]; then
        echo "$who: the sound server's rate '$rate' is not a whole number of hertz" >&2
        return 1
    fi
    mkdir -p "$dir" || { echo "$who: cannot make the sound server's folder $dir" >&2; return 1; }
    (
        export HOME=$dir XDG_RUNTIME_DIR=$dir PULSE_RUNTIME_PATH=$dir
        exec pulseaudio -n --daemonize=no --exit-idle-time=-1 --disable-shm=yes --use-pid-file=no \
            -L "module-null-sink sink_name=$pulse_server_sink rate=$rate channels=1 format=s16le" \
            -L "module-native-protocol-unix auth-anonymous=1 socket=$dir/native"
    ) >/dev/null 2>&1 &
    pulse_server_pid=$!
    export PULSE_SERVER=unix:$dir/native PULSE_SINK=$pulse_server_sink
    until HOME=$dir pactl info >/dev/null 2>&1; do
        if ! kill -0 "$pulse_server_pid" 2>/dev/null; then
            wait "$pulse_server_pid" 2>/dev/null || true
            pulse_server_pid=
            echo "$who: pulseaudio did not start" >&2
            return 1
        fi
        tries=$((tries + 1))
        if [ "$tries" -gt "$pulse_server_answer_tries" ]; then
            pulse_server_stop
            echo "$who: pulseaudio did not answer" >&2
            return 1
        fi
        sleep 0.05
    done
}

pulse_server_stop() {
    if [ -n "$pulse_server_pid" ]; then
        kill "$pulse_server_pid" 2>/dev/null || true
        wait "$pulse_server_pid" 2>/dev/null || true
        pulse_server_pid=
    fi
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
    set -euo pipefail
    if [ $# -lt 1 ] || [ $# -gt 2 ]; then
        echo "usage: pulse-server.sh DIR [RATE]" >&2
        exit 2
    fi
    trap pulse_server_stop EXIT
    trap 'exit 0' TERM INT HUP
    pulse_server_start "$@" || exit 1
    printf 'PULSE_SERVER=%s\nPULSE_SINK=%s\n' "$PULSE_SERVER" "$PULSE_SINK"
    status=0
    wait "$pulse_server_pid" || status=$?
    pulse_server_pid=
    echo "pulse-server: pulseaudio ended with status $status" >&2
    exit 1
fi
