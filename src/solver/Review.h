// The review of a played game: for each move of the player, the value of the position it was
// made in and of the one it left, and a sentence in plain words on where the game was won or
// lost.
#pragma once

#include "solver/Position.h"
#include "solver/Solver.h"

#include <array>
#include <cstdint>
#include <string>

namespace ttt3d::solver {

enum class GameClose : std::uint8_t { unfinished, playerWon, computerWon, tie };

struct PlayedMove {
    Side side = Side::x;
    std::int8_t box = 0; // 1..64
};

// A game as it was played: the player's X and the computer's O, in the order taken.
struct PlayedGame {
    std::array<PlayedMove, cubeBoxes> moves{};
    int count = 0;
    GameClose close = GameClose::unfinished;

    // A box beyond the 64th is not kept.
    void take(Side side, int box) {
        if (count < cubeBoxes) {
            moves[static_cast<std::size_t>(count++)] = {side, static_cast<std::int8_t>(box)};
        }
    }
};

// What the review gives each position: enough to settle nearly every position of a real game
// from the player's seventh move on, little enough that an early position, which no budget of
// this size settles, costs a fraction of a second.
inline constexpr std::uint64_t reviewNodeBudget = 250'000;

// A position of the player's seventh move on (12 marks or more) is one the review is to settle:
// where the first budget leaves it unknown, it gets lateBudgetShare times that budget more, for
// the wins whose proofs need quiet moves between the forcing ones and the draws whose disproofs
// run long. Such a position is rare (one in about thirty-five of a game's late positions), so
// that the review's usual time stays that of its early positions, and one that takes it all
// costs some ten seconds.
inline constexpr int lateMarks = 12;
inline constexpr std::uint64_t lateBudgetShare = 40;

// The position's value as the review gives it, within nodeBudget nodes, or nodeBudget and
// lateBudgetShare times it more for a position of lateMarks or more. The answer's nodes are
// both searches'.
Answer reviewSolve(Solver& solver, const Position& position,
                   std::uint64_t nodeBudget = reviewNodeBudget);

// The review of game `number` (from 1): one line per move of the player,
// "Game 1, move 4: X took 231; before: X wins (233); after: draw" ("after: won" for a move that
// makes four in a line), then the sentence, "Game 1: at move 4 you could have forced a win with
// 233; after move 6 the computer could force one, and won at move 9.". Each line ends in '\n'.
// A position that reviewSolve leaves unknown is a win where the game's next position shows it:
// the player's move left X a forced win, or the computer's reply left O one.
std::string reviewGame(Solver& solver, const PlayedGame& game, int number,
                       std::uint64_t nodeBudget = reviewNodeBudget);

} // namespace ttt3d::solver
