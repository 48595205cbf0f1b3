// The state of one run of the program, and the start-up and turn loop that drive it.
#pragma once

#include "board/GameStore.h"
#include "machine/Machine.h"
#include "machine/raster/Raster.h"
#include "opponent/RandomSource.h"

namespace ttt3d::solver {
class Solver;
}

#include <cstdint>
#include <memory>
#include <string_view>

namespace ttt3d {

// The game's name, as the desktop shows it: the window's title.
inline constexpr const char* gameTitle = "3-D Tic-Tac-Toe";

enum class OutcomeKind { playerWins, computerWins, tie };

struct GameOutcome {
    OutcomeKind kind = OutcomeKind::tie;
    std::int16_t winningLine = 0; // 1..76 for a win of either side, 0 for a tie
};

// The turn whose top ends the game as a tie: by then all 64 boxes are taken.
inline constexpr std::int16_t tieTurn = 33;

// The row of the graphics screen's text grid below the boards: the move prompt and every
// message of a game stand there.
inline constexpr int messageRow = 23;

// How long each message of the game stands, in pause counts (the title's own pauses are
// view/Title.cpp's). Each count is exact, 999 no slip for 1000: the game's timing rests on
// them.
inline constexpr int yesNoRefusalPause = 950;  // "Please answer with a YES or NO"
inline constexpr int levelRefusalPause = 999;  // "Please chose 1 or 2 only"
inline constexpr int shortMessagePause = 1500; // "Bad Input", "Box already taken!",
                                               // " I'm thinking ...", "Yes/No please"
inline constexpr int badFieldsPause = 2000;    // the "Invalid  " line naming the bad fields
inline constexpr int computerMovePause = 4000; // "ZUVOV takes box "
inline constexpr int resultPause = 9000;       // each of the three result messages

// Told what the games do as they do it, for a program that studies them (the review): each
// game's start, each mark as the Board takes it, each outcome, and the farewell. It watches
// only: it changes nothing of the game, and must not print, draw, sound, wait or read keys.
class GameWatcher {
public:
    virtual void gameStarted() {}
    // `mark` is playerMark or computerMark, `box` 1..64.
    virtual void boxTaken(std::int16_t /*mark*/, std::int16_t /*box*/) {}
    virtual void gameEnded(GameOutcome /*outcome*/) {}
    // The player declined another game; the program is about to say goodbye and hand over.
    // The watcher may end the program here instead (Machine::endProgram).
    virtual void farewell() {}

protected:
    ~GameWatcher() = default;
};

struct GameSession {
    explicit GameSession(machine::Machine& machine, GameWatcher* watcher = nullptr);
    ~GameSession();

    // Start-up, then games without end. Leaves only as ProgramEnd: another program taking
    // over, the error trap ending the program, or the host ending it (a quit, a closed
    // window, the keys run out).
    [[noreturn]] void run();

    void startUp();
    void startGame();
    GameOutcome playTurns();

    // The counted wait of every message; its counts are the ones above.
    void pause(int counts) { machine.pause(counts); }
    // 30 blanks from column 1 of the message row; columns 31..40 are left alone.
    void clearMessageLine();

    std::string_view playerName() const {
        return std::string_view(playerNameText, static_cast<std::size_t>(playerNameLength));
    }
    void setPlayerName(std::string_view name);

    machine::Machine& machine;
    GameWatcher* watcher; // null when nobody watches

    // The Tally, counted from the player's side; wide enough that no session wraps it.
    std::int32_t wins = 0;
    std::int32_t losses = 0;
    std::int32_t ties = 0;
    std::int16_t turn = 0;
    std::int16_t level = 0; // 1 moderately hard, 2 hardest; 0 before the first choice
    char playerNameText[256] = {};
    std::int16_t playerNameLength = 0;
    bool firstGameFlag = false; // set once the name and instructions have been asked
    bool titleShownFlag = false;
    // From the first turn of a game to its outcome: the readout tells the Board only then.
    bool gameInPlay = false;

    GameStore store;
    RandomSource random;
    // Box that the computer's next takeBox fills.
    std::int16_t chosenBox = 0;
    // The player's three-in-a-line that the last evaluation found, for the reply to block.
    std::int16_t blockLine = 0;
    // The logo image of the title sequence.
    raster::Block logo;
    // The hint's solver, made at the first hint.
    std::unique_ptr<solver::Solver> coach;
};

// The whole program, as the front ends run it; `watcher`, when there is one, is told the games.
void runGame(machine::Machine& machine, GameWatcher* watcher = nullptr);

} // namespace ttt3d
