/*
 * Takes a finished game from its outcome to the next one: the result on the message line, the
 * running tally on a cleared screen, then the question that either returns for another game or
 * hands over to another program. The three steps share the session's counts, which the result step
 * raises, so the tally must be shown after it. The farewell is reached from the question and
 * leaves the program.
 */
#include "game/private/GameEnd.h"

#include "game/private/Blanks.h"
#include "view/BoardView.h"

namespace ttt3d {

namespace {

// Two seconds at the usual pace.
constexpr int farewellPause = 2000;

} // namespace

void endGame(GameSession& session, GameOutcome outcome) {
    machine::TextConsole& console = session.machine.console;
    if (outcome.kind != OutcomeKind::tie) {
        highlightLine(session.machine, session.store, outcome.winningLine);
    }
    // Whatever the message line held (" I'm thinking ..." is longer than two of the
    // messages) goes first, so that no tail of it stands after the result.
    session.clearMessageLine();
    console.locate(messageRow, 1, machine::CursorChange::hide);
    switch (outcome.kind) {
    case OutcomeKind::playerWins:
        console.printText("BOO-HOO I LOST .....", machine::LineEnd::newLine);
        ++session.wins;
        break;
    case OutcomeKind::computerWins:
        console.printText("HURRAH I WON !!!");
        ++session.losses;
        break;
    case OutcomeKind::tie:
        console.printText("Tie game ...", machine::LineEnd::newLine);
        ++session.ties;
        break;
    }
    session.pause(resultPause);
}

void showTally(GameSession& session) {
    machine::TextConsole& console = session.machine.console;
    console.clearScreen();
    console.locate(4, 1, machine::CursorChange::hide);
    console.printText("Wins: ");
    console.printCount(session.wins);
    console.printText(" Losses: ");
    console.printCount(session.losses);
    console.printText(" Ties: ");
    console.printCount(session.ties, machine::LineEnd::newLine);
}

// The first character alone decides: "yes" and "Y" both return to the caller for another game,
// while "maybe" is refused and the question is printed again in the same place.
void askPlayAgain(GameSession& session) {
    machine::TextConsole& console = session.machine.console;
    for (;;) {
        console.locate(7, 2, machine::CursorChange::hide);
        console.printText("Do you want to play again ");
        console.printText(session.playerName(), machine::LineEnd::newLine);
        const std::string_view answer = console.inputLine("");
        // An empty answer has no front character to read; the 0 matches neither letter, so it is
        // refused like any other wrong answer.
        const char first = answer.empty() ? 0 : answer.front();
        if (first == 'y' || first == 'Y') {
            return;
        }
        if (first == 'n' || first == 'N') {
            // Does not come back: the farewell ends by starting another program, so the refusal
            // below is only for other answers.
            sayFarewell(session);
        }
        session.machine.beeper.beep();
        console.locate(10, 3, machine::CursorChange::hide);
        console.printText("Yes/No please", machine::LineEnd::newLine);
        session.pause(shortMessagePause);
        // The refusal fills columns 3..15; 15 blanks from column 3 reach column 17 and cover it.
        console.locate(10, 3, machine::CursorChange::hide);
        console.printText(blanks(15), machine::LineEnd::newLine);
    }
}

void sayFarewell(GameSession& session) {
    // Told before the screen is cleared, since the watcher may end the program here, and then no
    // goodbye is shown.
    if (session.watcher != nullptr) {
        session.watcher->farewell();
    }
    machine::TextConsole& console = session.machine.console;
    console.clearScreen();
    console.locate(9, 1, machine::CursorChange::hide);
    console.printText("I liked playing with you...", machine::LineEnd::newLine);
    console.printText("", machine::LineEnd::newLine);
    console.printText("See you soon!", machine::LineEnd::newLine);
    // Held long enough to be read before the advice or the next program replaces it.
    session.pause(farewellPause);
    console.clearScreen();
    session.machine.runProgram("MENU.PGM");
}

} // namespace ttt3d
