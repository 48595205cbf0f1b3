#!/usr/bin/env bash
# Measures what the game costs: one opponent turn (Google Benchmark), and a whole headless run
# of three scripted games without dumps (process time as the shell counts it, peak memory by
# /usr/bin/time).
# Usage: scripts/bench.sh [runs]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-20}

scripts/setup.sh bench bench
command -v /usr/bin/time >/dev/null || { echo "needs /usr/bin/time (Debian package time)" >&2; exit 1; }

echo "== one turn of evaluateLines + chooseMove"
build/bench/bench/ttt3d_bench --benchmark_repetitions=10 --benchmark_report_aggregates_only=true

echo "== three scripted games, headless, no dumps ($runs runs)"
# Process time from the shell's own count of its children's time, to the millisecond
# (/usr/bin/time prints it in hundredths of a second and adds its own start-up); peak memory
# from /usr/bin/time, in a run of its own.
cpu=$(mktemp)
memory=$(mktemp)
game=(build/bench/ttt3d --headless --keys bench/three-games.keys --transcript /dev/null)
for _ in $(seq "$runs"); do
    ("${game[@]}" >/dev/null 2>&1 || true; times) | tail -1 |
        awk '{ split($1, u, "m"); split($2, s, "m"); print (u[1] * 60 + u[2] + s[1] * 60 + s[2]) * 1000 }' >>"$cpu"
    /usr/bin/time -f '%M' -o "$memory" -a "${game[@]}" >/dev/null 2>&1 || true
done
median() { python3 scripts/lib/median.py '%.1f'; }
echo "process time (user+sys), ms: $(median <"$cpu")"
echo "peak memory, MB: $(awk '{ print $1 / 1024 }' "$memory" | median)"
rm -f "$cpu" "$memory"
