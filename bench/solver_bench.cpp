// The solver over a fixed table of positions of played games (the review of
// bench/three-games.keys and of tests/main/outputs/mistakes.keys), each solved from an empty
// table at the review's budget.
#include "solver/Review.h"
#include "solver/Solver.h"

#include <benchmark/benchmark.h>

#include <array>

namespace {

using ttt3d::solver::Position;

struct Case {
    const char* name;
    Position position;
};

constexpr std::array<Case, 6> cases{{
    {"10 marks, X wins", {0x0000000000000037ULL, 0x4000000000101048ULL}},
    {"10 marks, not settled", {0x0000000000000037ULL, 0x0002000004000508ULL}},
    {"12 marks, O wins", {0x0000000000000077ULL, 0x0002000004000588ULL}},
    {"16 marks, O wins", {0x0000000000000a77ULL, 0x0002000004102588ULL}},
    {"18 marks, O wins", {0x0000000000001a77ULL, 0x0002000005102588ULL}},
    {"18 marks, X wins", {0x000802200e00b000ULL, 0x400300c001104001ULL}},
}};

// One table for every run: it is allocated once, as the review allocates it.
ttt3d::solver::Solver& sharedSolver() {
    static ttt3d::solver::Solver solver;
    return solver;
}

void BM_Solve(benchmark::State& state) {
    const Case& one = cases[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(one.name);
    ttt3d::solver::Solver& solver = sharedSolver();
    std::uint64_t nodes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        solver.clear();
        state.ResumeTiming();
        const ttt3d::solver::Answer answer =
            solver.solve(one.position, ttt3d::solver::reviewNodeBudget);
        nodes += answer.nodes;
        benchmark::DoNotOptimize(answer);
    }
    state.counters["nodes"] =
        benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kAvgIterations);
    state.counters["nodes/s"] =
        benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsRate);
}

// A fixed number of runs: each clears the table first (64 MiB, outside the timing), which
// would otherwise dominate the time of the cases settled in a few nodes.
constexpr int runs = 20;
BENCHMARK(BM_Solve)
    ->DenseRange(0, static_cast<int>(cases.size()) - 1)
    ->Iterations(runs)
    ->Unit(benchmark::kMillisecond);

} // namespace
