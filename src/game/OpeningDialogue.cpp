/*
 * Holds the text-screen conversation before a game: greeting, level, line table, and a wait for
 * Enter before the graphics screen comes up. The name and the instructions are asked about only
 * while firstGameFlag is still false; introduceAndAskName sets it, so later games go straight to
 * the level. The answers are kept in the session, and the name has to be there before askLevel,
 * which prints it. Both question loops treat a refused answer alike: beep, message, pause, wipe
 * the rows, ask again at the same place.
 */
#include "game/private/OpeningDialogue.h"

#include "board/LineTable.h"
#include "game/private/Blanks.h"

namespace ttt3d {

namespace {

constexpr int black = 0;
constexpr int blue = 1;
constexpr int green = 2;
constexpr int red = 4;

bool isYesOrNo(char c) {
    return c == 'y' || c == 'n' || c == 'Y' || c == 'N';
}

void introduceAndAskName(GameSession& session) {
    machine::TextConsole& console = session.machine.console;
    console.setTextColour(green);
    session.firstGameFlag = true;
    console.printText("", machine::LineEnd::newLine);
    console.tabTo(5);
    console.printText("My name is ");
    console.setTextColour(blue);
    console.printText("RORU ");
    console.setTextColour(green);
    console.printText("and I will be your opponent", machine::LineEnd::newLine);
    console.printText("", machine::LineEnd::newLine);
    session.setPlayerName(console.inputLine("What is your name"));

    char answer = 0;
    for (;;) {
        // Row 7 is only a starting point: the line end that follows moves on to row 8, so the
        // question stands on row 8, the answer on row 9 and a refusal on row 10. Those are the
        // three rows wiped before the next try, so a change here must be matched there.
        console.locate(7, 5, machine::CursorChange::hide);
        console.printText("", machine::LineEnd::newLine);
        console.printText("Do you need instructions ");
        console.printText(session.playerName(), machine::LineEnd::newLine);
        const std::string_view typed = console.inputLine("");
        // Only the first character counts, so "yes" and "Yellow" both mean yes. An empty line has
        // no front to read; it becomes 0, which isYesOrNo refuses.
        answer = typed.empty() ? 0 : typed.front();
        if (isYesOrNo(answer)) {
            break;
        }
        session.machine.beeper.beep();
        console.printText("Please answer with a YES or NO", machine::LineEnd::newLine);
        session.pause(yesNoRefusalPause);
        for (const int row : {8, 9, 10}) {
            console.locate(row, 1, machine::CursorChange::hide);
            console.printText(blanks(38), machine::LineEnd::newLine);
        }
    }
    if (answer == 'n' || answer == 'N') {
        return;
    }
    console.printText("", machine::LineEnd::newLine);
    for (const std::string_view line :
         {"3-D TIC-TAC-TOE is played on four boards. You must get 4 in",
          "a row to win. (Horizonal, Vertical, or Diagonally)",
          "There are 4 rows and 4 columns on each board, you enter your choice of",
          "box by a three digit number indicating the row, column, and board number",
          " i.e. [231] is row 2, column 3, on board 1",
          "You will play the 'X' and I will take 'O' and I let you play first"}) {
        console.tabTo(3);
        console.printText(line, machine::LineEnd::newLine);
    }
}

void askLevel(GameSession& session) {
    machine::TextConsole& console = session.machine.console;
    // A fixed row, below the instructions, keeps the level question in one place whether or not
    // the introduction was printed.
    console.locate(18, 3, machine::CursorChange::hide);
    console.printText("There are 2 versions available as follows:", machine::LineEnd::newLine);
    console.tabTo(5);
    console.printText("1) Moderately hard to beat", machine::LineEnd::newLine);
    console.tabTo(5);
    console.printText("2) Hardest to beat", machine::LineEnd::newLine);
    for (;;) {
        // The heading and the two choices on rows 18 to 20 stay up; each try starts again at row
        // 21, the first of the rows wiped after a refusal.
        console.locate(21, 3, machine::CursorChange::hide);
        console.printText(session.playerName());
        console.printText(" Which one would you like");
        const std::int16_t level = console.inputInteger("");
        // The session's level is written only here, after the check, so a refused number such as 0
        // or 3 leaves it as it was.
        if (level == 1 || level == 2) {
            session.level = level;
            return;
        }
        session.machine.beeper.beep();
        console.printText("Please chose 1 or 2 only", machine::LineEnd::newLine);
        session.pause(levelRefusalPause);
        for (const int row : {21, 22, 23, 24}) {
            console.locate(row, 1);
            console.printText(blanks(36), machine::LineEnd::newLine);
        }
    }
}

} // namespace

void runOpeningDialogue(GameSession& session) {
    machine::TextConsole& console = session.machine.console;
    console.setTextMode();
    console.setTextColour(black, red, black);
    console.clearScreen();
    console.locate(3, 15, machine::CursorChange::hide);
    console.printText("WELCOME TO ", machine::LineEnd::newLine);
    console.setTextColour(blue);
    console.locate(3, 28);
    console.printText("T I C  -  T A C  -  T O E", machine::LineEnd::newLine);
    if (!session.firstGameFlag) {
        introduceAndAskName(session);
    }
    askLevel(session);

    console.locate(25, 3, machine::CursorChange::hide);
    console.printText("One moment..", machine::LineEnd::newLine);
    buildLineTable(session.store);
    console.locate(25, 2, machine::CursorChange::hide);
    console.printText("Hit [ENTER] to start");
    session.machine.beeper.beep();
    // The number returned is dropped; the call serves only to hold the dialogue until Enter.
    console.inputInteger("");
    // This comes last because the change of mode clears the screen that the dialogue was printed
    // on.
    session.machine.graphics.setGraphicsMode();
}

} // namespace ttt3d
