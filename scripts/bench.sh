#!/usr/bin/env bash
# Measures what the game costs: one opponent turn (Google Benchmark), and a whole headless run
# of three scripted games without dumps (process time and peak memory, by /usr/bin/time).
# Usage: scripts/bench.sh [runs]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-20}

scripts/setup.sh test bench
command -v /usr/bin/time >/dev/null || { echo "needs /usr/bin/time (Debian package time)" >&2; exit 1; }

echo "== one turn of evaluateLines + chooseMove"
build/bench/bench/ttt3d_bench --benchmark_repetitions=10 --benchmark_report_aggregates_only=true

echo "== three scripted games, headless, no dumps ($runs runs)"
results=$(mktemp)
for _ in $(seq "$runs"); do
    /usr/bin/time -f '%U %S %M' -o "$results" -a \
        build/bench/ttt3d --headless --keys bench/three-games.keys --transcript /dev/null \
        >/dev/null 2>&1 || true
done
median() { sort -n | awk '{ v[NR] = $1 } END { printf "median %.1f, max %.1f", v[int((NR + 1) / 2)], v[NR] }'; }
echo "process time (user+sys), ms: $(awk '{ print ($1 + $2) * 1000 }' "$results" | median)"
echo "peak memory, MB: $(awk '{ print $3 / 1024 }' "$results" | median)"
rm -f "$results"
