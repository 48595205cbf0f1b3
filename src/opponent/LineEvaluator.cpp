#include "opponent/LineEvaluator.h"

namespace ttt3d {

namespace {

constexpr std::int16_t playerFullLine = 4 * playerMark;
constexpr std::int16_t playerThreat = 3 * playerMark;
constexpr std::int16_t computerThreat = 3 * computerMark;

} // namespace

LineEvaluation evaluateLines(GameStore& store, std::int16_t turn) {
    LineEvaluation result{LineVerdict::noDecision, 0, 0, 0};

    // Nobody can hold three of a line before the third turn. The sums stay as the game start
    // left them, which the move choice counts on in the opening.
    if (turn < 3) {
        return result;
    }

    for (int line = 1; line <= lineCount; ++line) {
        std::int16_t sum = 0;
        for (int k = 0; k < boxesPerLine; ++k) {
            sum = static_cast<std::int16_t>(sum + store.board(store.lineBox(line, k)));
        }
        store.lineSum(line) = sum;

        if (sum == playerFullLine) {
            // The lowest completed line is the one shown; later lines keep last turn's sums.
            result.verdict = LineVerdict::playerCompleted;
            result.winningLine = static_cast<std::int16_t>(line);
            break;
        }
        if (sum == playerThreat) {
            result.blockLine = static_cast<std::int16_t>(line);
        }
        if (sum == computerThreat) {
            result.verdict = LineVerdict::computerCanComplete;
            result.winningLine = static_cast<std::int16_t>(line);
        }
    }

    if (result.verdict == LineVerdict::computerCanComplete) {
        result.chosenBox = firstEmptyBox(store, result.winningLine);
    }
    return result;
}

} // namespace ttt3d
