/*
 * Carries out the computer's half of a turn in two steps: the lines are evaluated after the
 * player's mark, then that evaluation becomes a mark or a tie. The evaluation has to run first,
 * because the line to block reaches the move choice through the session. Both branches that place
 * a mark go through takeBox, which keeps Board, watcher and screen in step.
 */
#include "game/private/ComputerMove.h"

#include "opponent/MoveChooser.h"
#include "view/BoardView.h"

namespace ttt3d {

void takeBox(GameSession& session, std::int16_t box) {
    session.store.board(box) = computerMark;
    if (session.watcher != nullptr) {
        session.watcher->boxTaken(computerMark, box);
    }
    const BoxPosition at = boxPosition(box);
    drawMark(session.machine, at.row, at.column, at.board, MarkMode::markO);
    machine::TextConsole& console = session.machine.console;
    console.locate(messageRow, 1, machine::CursorChange::hide);
    console.printText("ZUVOV takes box ");
    console.printNumber(at.row);
    console.printNumber(at.column);
    console.printNumber(at.board, machine::LineEnd::newLine);
    session.pause(computerMovePause);
    session.clearMessageLine();
}

LineEvaluation evaluatePlayerMove(GameSession& session) {
    const LineEvaluation evaluation = evaluateLines(session.store, session.turn);
    session.blockLine = evaluation.blockLine;
    return evaluation;
}

std::optional<GameOutcome> makeComputerReply(GameSession& session,
                                             const LineEvaluation& evaluation) {
    // Looked at before any move is chosen, so a winning box is not passed over for a block.
    if (evaluation.verdict == LineVerdict::computerCanComplete) {
        session.chosenBox = evaluation.chosenBox;
        takeBox(session, session.chosenBox);
        return GameOutcome{OutcomeKind::computerWins, evaluation.winningLine};
    }
    const MoveChoice choice =
        chooseMove(session.store, session.turn, session.level, session.blockLine, session.random);
    // Returns before chosenBox changes, so a tie leaves no mark.
    if (choice.kind == MoveKind::tie) {
        return GameOutcome{OutcomeKind::tie, 0};
    }
    session.chosenBox = choice.box;
    takeBox(session, session.chosenBox);
    return std::nullopt;
}

} // namespace ttt3d
