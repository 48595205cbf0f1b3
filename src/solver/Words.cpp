/*
 * Turns a solver's answer into short text and keeps no state: the verdict is relative to the side
 * to move, so each wording first maps it to X or O, then adds the box's digits where they apply.
 */
#include "solver/Words.h"

#include "board/Board.h"

namespace ttt3d::solver {

std::string boxDigits(int box) {
    const BoxPosition at = boxPosition(static_cast<std::int16_t>(box));
    // Row, column and board are each 1..4, so adding '0' gives exactly one character apiece.
    return {static_cast<char>('0' + at.row), static_cast<char>('0' + at.column),
            static_cast<char>('0' + at.board)};
}

std::string_view sideName(Side side) {
    return side == Side::x ? "X" : "O";
}

std::string valueWords(const Answer& answer, Side toMove) {
    switch (answer.verdict) {
    case Verdict::moverWins: {
        std::string words = std::string(sideName(toMove)) + " wins";
        if (answer.box != 0) {
            words += " (" + boxDigits(answer.box) + ")";
        }
        return words;
    }
    case Verdict::otherWins:
        // The box here is the losing side's move, so only the hint shows it.
        return std::string(sideName(otherSide(toMove))) + " wins";
    case Verdict::draw:
        return "draw";
    case Verdict::unknown:
        break;
    }
    return "unknown";
}

std::string hintWords(const Answer& answer, Side toMove) {
    // Box 0 means no move; it becomes an empty string and never reaches boxDigits.
    const std::string box = answer.box != 0 ? boxDigits(answer.box) : std::string();
    switch (answer.verdict) {
    case Verdict::moverWins:
        return "Hint: " + valueWords(answer, toMove);
    case Verdict::otherWins:
        return "Hint: " + std::string(sideName(otherSide(toMove))) + " wins" +
               (box.empty() ? "" : ", " + box + " holds out longest");
    case Verdict::draw:
        return box.empty() ? "Hint: draw" : "Hint: draw, " + box + " keeps it";
    case Verdict::unknown:
        break;
    }
    return "Hint: not known";
}

} // namespace ttt3d::solver
