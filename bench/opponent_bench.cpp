#include "board/GameStore.h"
#include "board/LineTable.h"
#include "opponent/LineEvaluator.h"
#include "opponent/MoveChooser.h"
#include "opponent/RandomSource.h"

#include <benchmark/benchmark.h>

namespace {

using namespace ttt3d;

// Turn 5 with five X's and four O's: no line decides, nothing to block, so the reply goes
// through the full scoring of all 76 lines. Neither call changes the board, so every
// iteration sees the same position and no restoring is needed.
GameStore midGamePosition() {
    GameStore store;
    buildLineTable(store);
    for (const int box : {1, 22, 2, 40, 17}) {
        store.board(box) = playerMark;
    }
    for (const int box : {63, 21, 3, 38}) {
        store.board(box) = computerMark;
    }
    return store;
}

void BM_OpponentTurnHardest(benchmark::State& state) {
    GameStore store = midGamePosition();
    RandomSource random;
    random.seedRandom(12);
    constexpr std::int16_t turn = 5;
    constexpr std::int16_t level = 2;

    const LineEvaluation check = evaluateLines(store, turn);
    const MoveChoice reply = chooseMove(store, turn, level, check.blockLine, random);
    if (check.verdict != LineVerdict::noDecision || check.blockLine != 0 ||
        reply.kind != MoveKind::takeBox) {
        state.SkipWithError("the position no longer exercises the scoring path");
        return;
    }

    for (auto _ : state) {
        const LineEvaluation evaluation = evaluateLines(store, turn);
        benchmark::DoNotOptimize(evaluation);
        MoveChoice choice = chooseMove(store, turn, level, evaluation.blockLine, random);
        benchmark::DoNotOptimize(choice);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_OpponentTurnHardest)->Repetitions(10)->ReportAggregatesOnly(true);

} // namespace
