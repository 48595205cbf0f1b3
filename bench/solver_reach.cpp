// How far the solver sees into a game against the computer: games of a simple player (it
// completes its own line, blocks the computer's, else takes a random box) against the
// computer's own move choice, each position the player moved in solved as the review solves
// it. Prints the time and nodes per position from the player's seventh move on (median and
// most), the nodes per second, and for each time limit the earliest move of each game from
// which every later position is proven within it.
//   ttt3d_solver_reach GAMES [LIMIT_SECONDS...]   (default 20 games, limits 1 10 60)
#include "board/GameStore.h"
#include "board/LineTable.h"
#include "opponent/LineEvaluator.h"
#include "opponent/MoveChooser.h"
#include "opponent/RandomSource.h"
#include "solver/Lines.h"
#include "solver/Review.h"
#include "solver/Solver.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

namespace {

using namespace ttt3d;
using solver::Position;
using Clock = std::chrono::steady_clock;

constexpr int seventhMoveMarks = 12;

int randomEmpty(const Position& position, std::mt19937& random) {
    solver::BoxMask empty = position.empty();
    for (auto skip = random() % static_cast<unsigned>(std::popcount(empty)); skip > 0; --skip) {
        empty &= empty - 1;
    }
    return solver::lowestBox(empty);
}

// The positions the player moved in, in order.
std::vector<Position> playGame(int number, const solver::LineMasks& masks) {
    GameStore store;
    buildLineTable(store);
    RandomSource computerRandom;
    computerRandom.seedRandom(number + 1);
    std::mt19937 playerRandom(static_cast<unsigned>(number));
    const auto level = static_cast<std::int16_t>(1 + number % 2);
    std::vector<Position> positions;
    Position position;
    for (std::int16_t turn = 1; turn < 33; ++turn) {
        positions.push_back(position);
        const solver::BoxMask mine = solver::winningBoxes(masks, position.x, position.o);
        const solver::BoxMask theirs = solver::winningBoxes(masks, position.o, position.x);
        const int box = mine != 0     ? solver::lowestBox(mine)
                        : theirs != 0 ? solver::lowestBox(theirs)
                                      : randomEmpty(position, playerRandom);
        store.board(static_cast<std::int16_t>(box)) = playerMark;
        position = position.with(solver::Side::x, box);
        const LineEvaluation evaluation = evaluateLines(store, turn);
        if (evaluation.verdict != LineVerdict::noDecision) {
            break;
        }
        const MoveChoice choice =
            chooseMove(store, turn, level, evaluation.blockLine, computerRandom);
        if (choice.kind == MoveKind::tie) {
            break;
        }
        store.board(choice.box) = computerMark;
        position = position.with(solver::Side::o, choice.box);
    }
    return positions;
}

struct Timed {
    solver::Answer answer;
    double seconds;
};

Timed timedSolve(solver::Solver& solver, const Position& position, std::uint64_t budget) {
    solver.clear();
    const auto start = Clock::now();
    const solver::Answer answer = solver.solve(position, budget);
    return {answer, std::chrono::duration<double>(Clock::now() - start).count()};
}

// As the review solves it.
Timed timedReview(solver::Solver& solver, const Position& position) {
    solver.clear();
    const auto start = Clock::now();
    const solver::Answer answer = solver::reviewSolve(solver, position);
    return {answer, std::chrono::duration<double>(Clock::now() - start).count()};
}

} // namespace

int main(int argc, char** argv) {
    const int games = argc > 1 ? std::atoi(argv[1]) : 20;
    std::vector<double> limits;
    for (int i = 2; i < argc; ++i) {
        limits.push_back(std::atof(argv[i]));
    }
    if (limits.empty()) {
        limits = {1, 10, 60};
    }
    const solver::LineMasks masks = solver::buildLineMasks();
    solver::Solver solver;
    std::vector<std::vector<Position>> played;
    for (int game = 0; game < games; ++game) {
        played.push_back(playGame(game, masks));
    }

    // From the seventh move on, as the review solves them.
    std::vector<double> seconds;
    std::uint64_t nodes = 0;
    double spent = 0;
    int unknown = 0;
    for (const auto& positions : played) {
        for (const Position& position : positions) {
            if (position.markCount() < seventhMoveMarks) {
                continue;
            }
            const Timed timed = timedReview(solver, position);
            seconds.push_back(timed.seconds);
            nodes += timed.answer.nodes;
            spent += timed.seconds;
            unknown += timed.answer.verdict == solver::Verdict::unknown ? 1 : 0;
        }
    }
    std::sort(seconds.begin(), seconds.end());
    if (!seconds.empty()) {
        std::printf("positions from the 7th move on: %zu, unknown %d, median %.2f ms, most "
                    "%.2f ms\n",
                    seconds.size(), unknown, 1000 * seconds[seconds.size() / 2],
                    1000 * seconds.back());
    }

    // The rate of a long search: an early position that no budget here settles.
    const Position early = played.front().size() > 1 ? played.front()[1] : Position{};
    const Timed rate = timedSolve(solver, early, 4'000'000);
    const double perSecond = static_cast<double>(rate.answer.nodes) / rate.seconds;
    std::printf("nodes per second: %.0f (a search of %llu nodes); at the review's budget %.0f\n",
                perSecond, static_cast<unsigned long long>(rate.answer.nodes),
                spent > 0 ? static_cast<double>(nodes) / spent : 0.0);

    for (const double limit : limits) {
        const auto budget = static_cast<std::uint64_t>(limit * perSecond);
        std::vector<int> earliest;
        for (const auto& positions : played) {
            // Back from the last move while each is proven.
            int move = static_cast<int>(positions.size()) + 1;
            for (int i = static_cast<int>(positions.size()) - 1; i >= 0; --i) {
                const Timed timed =
                    timedSolve(solver, positions[static_cast<std::size_t>(i)], budget);
                if (timed.answer.verdict == solver::Verdict::unknown) {
                    break;
                }
                move = i + 1;
            }
            earliest.push_back(move);
        }
        std::sort(earliest.begin(), earliest.end());
        std::printf("within %g s (%llu nodes): proven from move %d (median of %d games), "
                    "earliest %d, latest %d\n",
                    limit, static_cast<unsigned long long>(budget), earliest[earliest.size() / 2],
                    games, earliest.front(), earliest.back());
        std::fflush(stdout);
    }
    return 0;
}
