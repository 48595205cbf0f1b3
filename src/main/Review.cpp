/*
 * Replays a game from a keys file headlessly while a watcher records every move, then writes a
 * solver's review of each recorded game to standard output. The headless run takes a plain
 * function, so the watcher reaches it through a file-wide pointer that is set just around the run.
 * Recording finishes before the solver starts.
 */
#include "main/private/Review.h"

#include "frontend/headless/HeadlessFrontEnd.h"
#include "frontend/system/ErrorLine.h"
#include "game/GameSession.h"
#include "machine/ExitStatus.h"
#include "solver/Review.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace ttt3d {

namespace {

// Keeps each game's moves as the game makes them, and ends the run at the farewell, before
// another program could take its place.
class ReviewWatcher final : public GameWatcher {
public:
    void gameStarted() override { games.emplace_back(); }
    void boxTaken(std::int16_t mark, std::int16_t box) override {
        if (!games.empty()) {
            games.back().take(mark == playerMark ? solver::Side::x : solver::Side::o, box);
        }
    }
    // A game that the keys leave unfinished never gets here and keeps the close it was created
    // with.
    void gameEnded(GameOutcome outcome) override {
        if (games.empty()) {
            return;
        }
        switch (outcome.kind) {
        case OutcomeKind::playerWins:
            games.back().close = solver::GameClose::playerWon;
            break;
        case OutcomeKind::computerWins:
            games.back().close = solver::GameClose::computerWon;
            break;
        case OutcomeKind::tie:
            games.back().close = solver::GameClose::tie;
            break;
        }
    }
    void farewell() override { machine->endProgram(); }

    machine::Machine* machine = nullptr;
    std::vector<solver::PlayedGame> games;
};

// The watcher of the run under way: a program is a plain function.
ReviewWatcher* watching = nullptr;

// Needs watching to be set. The machine is stored before the game starts because farewell ends the
// program through it.
void reviewedProgram(machine::Machine& machine) {
    watching->machine = &machine;
    runGame(machine, watching);
}

bool writeOut(const std::string& text) {
    return std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
}

} // namespace

int runReview(frontend::RunOptions options) {
    const auto start = std::chrono::steady_clock::now();
    options.keysEndQuietly = true;
    ReviewWatcher watcher;
    watching = &watcher;
    const int status = headless::runHeadless(options, &reviewedProgram);
    watching = nullptr;
    // Keys running out is a normal end for a review, so the games recorded so far are still
    // reviewed and the result can be 0.
    if (status != 0 && status != machine::keysRanOutStatus) {
        return status;
    }
    solver::Solver solver;
    bool written = true;
    for (std::size_t i = 0; i < watcher.games.size(); ++i) {
        // The call stands left of && so that a failed write does not skip the remaining games.
        // Numbering starts at 1: games[0] is reviewed as game 1.
        written = writeOut(solver::reviewGame(solver, watcher.games[i], static_cast<int>(i) + 1)) &&
                  written;
    }
    const std::chrono::duration<double> taken = std::chrono::steady_clock::now() - start;
    char line[64];
    std::snprintf(line, sizeof line, "Reviewed in %.2f s\n", taken.count());
    written = writeOut(line) && written;
    // Buffered text may fail to reach its destination only at the flush, so that result counts as
    // well.
    if (!written || std::fflush(stdout) != 0) {
        frontend::sayError(std::string("cannot write standard output: ") + std::strerror(errno));
        return machine::writeFailedStatus;
    }
    return 0;
}

} // namespace ttt3d
