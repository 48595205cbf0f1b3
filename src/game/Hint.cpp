#include "game/private/Hint.h"

#include "machine/Readout.h"
#include "solver/Review.h"
#include "solver/Solver.h"
#include "solver/Words.h"

#include <memory>

namespace ttt3d {

namespace {

// 2^16 entries of 32 bytes, 2 MiB: small beside the page's fixed 16 MB, and enough for the
// hint's budget, which the table's replacement keeps within it.
constexpr int hintTableBits = 16;

solver::Position positionOf(const GameStore& store) {
    solver::Position position;
    for (int box = 1; box <= boxCount; ++box) {
        if (store.board(box) == playerMark) {
            position.x |= solver::boxBit(box);
        } else if (store.board(box) == computerMark) {
            position.o |= solver::boxBit(box);
        }
    }
    return position;
}

void sayHint(void* context, machine::Readout& readout) {
    GameSession& session = *static_cast<GameSession*>(context);
    if (!session.gameInPlay) {
        readout.say(solver::hintWords(solver::Answer{}, solver::Side::x));
        return;
    }
    if (session.coach == nullptr) {
        session.coach = std::make_unique<solver::Solver>(hintTableBits);
    }
    const solver::Position position = positionOf(session.store);
    const solver::Answer answer = session.coach->solve(position, solver::reviewNodeBudget);
    readout.say(solver::hintWords(answer, position.toMove()));
}

} // namespace

void installHint(GameSession& session) {
    session.machine.hint.install(&sayHint, &session);
}

} // namespace ttt3d
