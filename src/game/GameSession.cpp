/*
 * Runs the program from start-up through game after game. Each game is prepared, played turn by
 * turn until an outcome is known, and then passed to the closing steps, with the session carrying
 * the Board, turn, tally and name between them. Start-up must run once before the first game,
 * because it installs the error trap, readout and hint and sets the flags and counts the later
 * steps rely on.
 */
#include "game/GameSession.h"

#include "game/private/Blanks.h"
#include "game/private/ComputerMove.h"
#include "game/private/ErrorTrap.h"
#include "game/private/GameEnd.h"
#include "game/private/Hint.h"
#include "game/private/OpeningDialogue.h"
#include "game/private/PlayerMove.h"
#include "game/private/PositionReadout.h"
#include "solver/Solver.h"
#include "view/BoardView.h"
#include "view/Title.h"

#include <algorithm>
#include <memory>

namespace ttt3d {

GameSession::GameSession(machine::Machine& machine, GameWatcher* watcher)
    : machine(machine), watcher(watcher) {}

GameSession::~GameSession() = default;

void GameSession::run() {
    startUp();
    for (;;) {
        startGame();
        // Set only once the store is cleared and the boards are drawn, and dropped before the
        // watcher hears the outcome, so a hint asked for outside play does not read the Board.
        gameInPlay = true;
        const GameOutcome outcome = playTurns();
        gameInPlay = false;
        if (watcher != nullptr) {
            watcher->gameEnded(outcome);
        }
        endGame(*this, outcome);
        showTally(*this);
        askPlayAgain(*this); // returns only for another game
    }
}

void GameSession::startUp() {
    machine.graphics.setGraphicsMode();
    machine.console.hideKeyLine();
    installErrorTrap(machine);
    installPositionReadout(*this);
    installHint(*this);
    machine.console.clearScreen();
    // The seed is a constant, so each run starts from the same one.
    random.seedRandom(12);
    machine.graphics.setBackgroundAndPalette(0, 0);
    wins = 0;
    losses = 0;
    ties = 0;
    firstGameFlag = false;
    titleShownFlag = false;
    gameInPlay = false;
    turn = 0;
}

void GameSession::startGame() {
    if (!titleShownFlag) {
        titleShownFlag = true;
        showTitle(machine, logo);
    }
    store.clear();
    turn = 0;
    runOpeningDialogue(*this);
    machine.graphics.setGraphicsMode();
    machine.console.clearScreen();
    drawBoards(machine);
    if (watcher != nullptr) {
        watcher->gameStarted();
    }
}

GameOutcome GameSession::playTurns() {
    for (;;) {
        ++turn;
        // Each full turn fills two boxes, so after turn 32 all 64 are taken. Turn 33 must end
        // here: the move prompt would refuse every box and never return.
        if (turn == tieTurn) {
            return {OutcomeKind::tie, 0};
        }
        readPlayerMove(*this);
        // The player's completed line is checked before the reply, so the computer places no mark
        // in a game it has already lost.
        const LineEvaluation evaluation = evaluatePlayerMove(*this);
        if (evaluation.verdict == LineVerdict::playerCompleted) {
            return {OutcomeKind::playerWins, evaluation.winningLine};
        }
        if (const auto decided = makeComputerReply(*this, evaluation)) {
            return *decided;
        }
    }
}

void GameSession::clearMessageLine() {
    machine.console.locate(messageRow, 1, machine::CursorChange::hide);
    machine.console.printText(blanks(30), machine::LineEnd::newLine);
}

void GameSession::setPlayerName(std::string_view name) {
    // A name longer than the 256-character array is cut to fit. No terminator is written, so the
    // stored length alone says where the name ends.
    const std::size_t length = std::min(name.size(), sizeof playerNameText);
    std::copy_n(name.data(), length, playerNameText);
    playerNameLength = static_cast<std::int16_t>(length);
}

void runGame(machine::Machine& machine, GameWatcher* watcher) {
    // The session holds the logo image and the whole per-game store: keep it off the stack.
    auto session = std::make_unique<GameSession>(machine, watcher);
    session->run();
}

} // namespace ttt3d
