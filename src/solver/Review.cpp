#include "solver/Review.h"

#include "solver/Lines.h"
#include "solver/Words.h"

#include <array>
#include <vector>

namespace ttt3d::solver {

namespace {

// What the sentence of a game tells: the first move of each kind, 0 where there was none.
struct Turns {
    int firstForcedWin = 0; // the player could force a win before it
    int missedWin = 0;      // ... and the move let it go
    int missedBox = 0;      // the box that would have kept it
    int computerCould = 0;  // after it the computer could force a win
    int lastMove = 0;       // the player's last move
};

std::string numbered(std::string_view text, int move) {
    return std::string(text) + std::to_string(move);
}

std::string sentence(const Turns& turns, GameClose close, int number) {
    std::vector<std::string> clauses;
    if (turns.missedWin != 0) {
        clauses.push_back(numbered("at move ", turns.missedWin) +
                          " you could have forced a win with " + boxDigits(turns.missedBox));
    }
    if (turns.computerCould != 0) {
        clauses.push_back(numbered("after move ", turns.computerCould) +
                          " the computer could force " + (turns.missedWin != 0 ? "one" : "a win"));
    }
    const std::string at = numbered(" at move ", turns.lastMove);
    const bool computerLast = turns.computerCould != 0;
    switch (close) {
    case GameClose::computerWon:
        if (computerLast) {
            clauses.back() += ", and won" + at;
        } else {
            clauses.push_back("the computer won" + at);
        }
        break;
    case GameClose::playerWon:
        if (computerLast) {
            clauses.back() += ", but you won" + at;
        } else if (turns.missedWin == 0 && turns.firstForcedWin != 0) {
            clauses.push_back(numbered("from move ", turns.firstForcedWin) +
                              " you could force a win, and won" + at);
        } else {
            clauses.push_back("you won" + at);
        }
        break;
    case GameClose::tie:
        if (computerLast) {
            clauses.back() += ", but the game was a tie";
        } else {
            clauses.push_back("the game was a tie");
        }
        break;
    case GameClose::unfinished:
        clauses.push_back("the game was not finished");
        break;
    }
    std::string text = numbered("Game ", number) + ": ";
    for (std::size_t i = 0; i < clauses.size(); ++i) {
        text += (i == 0 ? "" : "; ") + clauses[i];
    }
    return text + ".\n";
}

} // namespace

Answer reviewSolve(Solver& solver, const Position& position, std::uint64_t nodeBudget) {
    const Answer first = solver.solve(position, nodeBudget);
    if (first.verdict != Verdict::unknown || position.markCount() < lateMarks) {
        return first;
    }
    // The table keeps the first search's numbers, so the second goes on from them.
    Answer second = solver.solve(position, lateBudgetShare * nodeBudget);
    second.nodes += first.nodes;
    return second;
}

std::string reviewGame(Solver& solver, const PlayedGame& game, int number,
                       std::uint64_t nodeBudget) {
    const LineMasks masks = buildLineMasks();
    // Each move of the player's, solved in the order played, so that the table carries what
    // one search learns into the next.
    struct Reviewed {
        int box = 0;
        int reply = 0; // the computer's next box, 0 where it made none
        bool won = false;
        Position position, next; // the one the move was made in, the one it left
        Answer before, after;
    };
    std::array<Reviewed, cubeBoxes> moves{};
    int count = 0;
    Position position;
    for (int i = 0; i < game.count; ++i) {
        const PlayedMove move = game.moves[static_cast<std::size_t>(i)];
        const Position next = position.with(move.side, move.box);
        if (move.side == Side::x) {
            Reviewed& reviewed = moves[static_cast<std::size_t>(count++)];
            reviewed.box = move.box;
            reviewed.position = position;
            reviewed.next = next;
            reviewed.won = holdsLine(masks, next.x);
            reviewed.before = reviewSolve(solver, position, nodeBudget);
            reviewed.after = reviewed.won ? Answer{} : reviewSolve(solver, next, nodeBudget);
        } else if (count > 0) {
            moves[static_cast<std::size_t>(count - 1)].reply = move.box;
        }
        position = next;
    }
    // A position a search leaves unknown may follow from its neighbours in the game: where the
    // player's move left X a forced win, the position it was made in is X's win with that move;
    // where the computer's reply left O one, the position before the reply is O's win with it.
    for (int k = 0; k < count; ++k) {
        Reviewed& reviewed = moves[static_cast<std::size_t>(k)];
        if (reviewed.before.verdict == Verdict::unknown &&
            reviewed.after.verdict == Verdict::otherWins) {
            reviewed.before.verdict = Verdict::moverWins;
            reviewed.before.box = reviewed.box;
        }
        if (reviewed.after.verdict == Verdict::unknown && reviewed.reply != 0 && k + 1 < count &&
            moves[static_cast<std::size_t>(k + 1)].before.verdict == Verdict::otherWins) {
            reviewed.after.verdict = Verdict::moverWins;
            reviewed.after.box = reviewed.reply;
        }
    }

    std::string text;
    Turns turns;
    for (int k = 0; k < count; ++k) {
        const Reviewed& reviewed = moves[static_cast<std::size_t>(k)];
        const int moveNumber = ++turns.lastMove;
        const Answer& before = reviewed.before;
        const Answer& after = reviewed.after;
        text += numbered("Game ", number) + numbered(", move ", moveNumber) + ": X took " +
                boxDigits(reviewed.box) +
                "; before: " + valueWords(before, reviewed.position.toMove()) + "; after: " +
                (reviewed.won ? std::string("won") : valueWords(after, reviewed.next.toMove())) +
                "\n";
        const bool playerCould = before.verdict == Verdict::moverWins;
        if (playerCould && turns.firstForcedWin == 0) {
            turns.firstForcedWin = moveNumber;
        }
        const bool computerCan = !reviewed.won && after.verdict == Verdict::moverWins;
        if (playerCould && turns.missedWin == 0 &&
            (computerCan || after.verdict == Verdict::draw)) {
            turns.missedWin = moveNumber;
            turns.missedBox = before.box;
        }
        if (computerCan && turns.computerCould == 0) {
            turns.computerCould = moveNumber;
        }
    }
    return text + sentence(turns, game.close, number);
}

} // namespace ttt3d::solver
