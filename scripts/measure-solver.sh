#!/usr/bin/env bash
# Measures the coach's solver: the positions of bench/solver_bench.cpp (Google Benchmark), how
# far into games against the computer it proves within each time limit
# (bench/solver_reach.cpp), and the review of bench/three-games.keys (time and peak memory).
# Usage: scripts/measure-solver.sh [GAMES] [LIMIT_SECONDS...]   (default 20 games; 1 10 60)
set -euo pipefail
cd "$(dirname "$0")/.."
games=${1:-20}
shift || true

scripts/setup.sh bench bench
command -v /usr/bin/time >/dev/null || { echo "needs /usr/bin/time (Debian package time)" >&2; exit 1; }

echo "== the fixed positions, one core"
taskset -c 0 build/bench/bench/ttt3d_solver_bench
echo "== how far into a game the solver proves"
taskset -c 0 build/bench/bench/ttt3d_solver_reach "$games" "$@"
echo "== the review of three games: time, peak memory"
taskset -c 0 /usr/bin/time -f 'peak memory %M kB' build/bench/ttt3d --review bench/three-games.keys | tail -1
