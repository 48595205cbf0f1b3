/*
 * Reads the player's move and puts it on the Board. Typed text is parsed into row, column and
 * board; a malformed text or a taken box is refused with a message, a beep and a pause, and the
 * prompt comes round again. Only a free box leaves the loop, after its mark is stored, reported to
 * the watcher and drawn.
 */
#include "game/private/PlayerMove.h"

#include "board/Board.h"
#include "game/private/Blanks.h"
#include "view/BoardView.h"

#include <string>

namespace ttt3d {

namespace {

// A one-character string read as a number: its digit, or 0 for anything else.
std::int16_t digitValue(char c) {
    // The 0 for a non-digit lies outside 1..4, so the range check catches letters and blanks too.
    return c >= '0' && c <= '9' ? static_cast<std::int16_t>(c - '0') : 0;
}

bool inRange(std::int16_t value) {
    return value >= 1 && value <= 4;
}

} // namespace

// "234" gives row 2, column 3, board 4. "5a1" gives 5, 0, 1 and is out of range, with the values
// kept so that the refusal can name ROW and COLUMN.
MoveText parseMoveText(std::string_view text) {
    // Checked before the characters are indexed, since a shorter text has no third one.
    if (text.size() != 3) {
        return {MoveTextStatus::wrongLength, 0, 0, 0};
    }
    MoveText move{MoveTextStatus::wellFormed, digitValue(text[0]), digitValue(text[1]),
                  digitValue(text[2])};
    if (!inRange(move.row) || !inRange(move.column) || !inRange(move.board)) {
        move.status = MoveTextStatus::fieldOutOfRange;
    }
    return move;
}

void refuseMoveText(GameSession& session, const MoveText& move) {
    machine::TextConsole& console = session.machine.console;
    if (move.status == MoveTextStatus::wrongLength) {
        session.machine.beeper.beep();
        console.locate(messageRow, 24, machine::CursorChange::hide);
        session.machine.beeper.beep();
        console.printText("Bad Input", machine::LineEnd::newLine);
        session.pause(shortMessagePause);
        // "Bad Input" stands in columns 24..32; 20 blanks from column 15 wipe columns 15..34,
        // which takes it in. The prompt is then printed again from column 3.
        console.locate(messageRow, 15, machine::CursorChange::hide);
        console.printText(blanks(20), machine::LineEnd::newLine);
        return;
    }
    console.locate(messageRow, 1, machine::CursorChange::hide);
    session.machine.beeper.beep();
    console.printText("Invalid  ");
    // A bad field prints seven characters, a good one a single blank. With all three bad the words
    // end at column 30, after the nine of "Invalid  ", within the 33 blanks that wipe the row
    // below.
    console.printText(inRange(move.row) ? " " : " ROW   ");
    console.printText(inRange(move.column) ? " " : " COLUMN");
    console.printText(inRange(move.board) ? " " : " BOARD ");
    console.printText("    ", machine::LineEnd::newLine);
    session.pause(badFieldsPause);
    console.locate(messageRow, 1, machine::CursorChange::hide);
    console.printText(blanks(33), machine::LineEnd::newLine);
}

void readPlayerMove(GameSession& session) {
    machine::TextConsole& console = session.machine.console;
    for (;;) {
        console.locate(messageRow, 3, machine::CursorChange::hide);
        const MoveText move =
            parseMoveText(console.inputLine("Which box [RCB]", machine::InputKind::number));
        if (move.status != MoveTextStatus::wellFormed) {
            refuseMoveText(session, move);
            continue;
        }
        // The fields are known to be 1..4 here, so the box number is one the Board has.
        const std::int16_t box = boxNumber(move.row, move.column, move.board);
        if (session.store.board(box) != emptyBox) {
            console.locate(messageRow, 1, machine::CursorChange::hide);
            session.machine.beeper.beep();
            console.printText("Box already taken!", machine::LineEnd::newLine);
            session.pause(shortMessagePause);
            session.clearMessageLine();
            continue;
        }
        // The mark is stored before the watcher is told and before it is drawn; the evaluation
        // that follows this call reads it from the store.
        session.store.board(box) = playerMark;
        if (session.watcher != nullptr) {
            session.watcher->boxTaken(playerMark, box);
        }
        drawMark(session.machine, move.row, move.column, move.board, MarkMode::markX);
        console.locate(messageRow, 1, machine::CursorChange::hide);
        // The trailing blanks carry the text to column 28, over the prompt that began at column 3.
        // It is left standing for the next message to replace.
        console.printText(" I'm thinking .......       ", machine::LineEnd::newLine);
        session.pause(shortMessagePause);
        return;
    }
}

} // namespace ttt3d
