/*
 * Describes the position in words, on request, from the Board and the line table.
 * installPositionReadout registers sayPosition with the session as its context; each request then
 * builds fresh lines through positionLine and openThreesLine and hands them to the readout.
 * Nothing here changes the game. Text gathers in a ReadoutLine of fixed size, and boxes are
 * written as the digits the player would type.
 */
#include "game/private/PositionReadout.h"

#include "board/Board.h"
#include "machine/Readout.h"

#include <algorithm>

namespace ttt3d {

namespace {

constexpr int sideLength = 4; // rows, columns and boards of the cube

// The three digits the player types for the box.
std::array<char, 3> boxDigits(std::int16_t box) {
    const BoxPosition at = boxPosition(box);
    return {static_cast<char>('0' + at.row), static_cast<char>('0' + at.column),
            static_cast<char>('0' + at.board)};
}

void appendBox(ReadoutLine& line, std::int16_t box) {
    const std::array<char, 3> digits = boxDigits(box);
    line.append(" ");
    line.append(std::string_view(digits.data(), digits.size()));
}

// The side's boxes in the order of their digits: row, then column, then board.
void appendSide(ReadoutLine& line, const GameStore& store, std::int16_t mark) {
    // Remembers whether a box was written, so that a side without marks reads " none" instead of
    // ending after its letter.
    bool any = false;
    for (std::int16_t row = 1; row <= sideLength; ++row) {
        for (std::int16_t column = 1; column <= sideLength; ++column) {
            for (std::int16_t board = 1; board <= sideLength; ++board) {
                const std::int16_t box = boxNumber(row, column, board);
                if (store.board(box) == mark) {
                    appendBox(line, box);
                    any = true;
                }
            }
        }
    }
    if (!any) {
        line.append(" none");
    }
}

bool emptyBoard(const GameStore& store) {
    for (int box = 1; box <= boxCount; ++box) {
        if (store.board(box) != emptyBox) {
            return false;
        }
    }
    return true;
}

std::string_view sideName(std::int16_t mark) {
    return mark == playerMark ? "X" : "O";
}

// The line's three boxes of `mark` in the order of their digits and its free box, when that
// is what the line holds.
void appendIfOpenThree(ReadoutLine& line, const GameStore& store, int tableLine,
                       std::int16_t mark) {
    std::array<std::int16_t, boxesPerLine> marked{};
    int markedCount = 0;
    // 0 can stand for "no free box" because boxes are numbered from 1.
    std::int16_t free = 0;
    for (int k = 0; k < boxesPerLine; ++k) {
        const std::int16_t box = store.lineBox(tableLine, k);
        if (store.board(box) == mark) {
            marked[static_cast<std::size_t>(markedCount++)] = box;
        } else if (store.board(box) == emptyBox) {
            free = box;
        }
    }
    // Both tests are needed: three X and one O give a count of 3 but no free box, while two X and
    // two empty boxes give a free box but a count of only 2.
    if (markedCount != boxesPerLine - 1 || free == 0) {
        return;
    }
    // The table's order within a line need not be that of the digits, so the boxes are sorted by
    // their three characters, first row, then column, then board. Only the filled part of the
    // array takes part.
    std::sort(marked.begin(), marked.begin() + markedCount,
              [](std::int16_t a, std::int16_t b) { return boxDigits(a) < boxDigits(b); });
    // An empty line marks the first find, which gets the heading; later ones, of either side, are
    // joined with a semicolon.
    line.append(line.length == 0 ? "Open three: " : "; ");
    line.append(sideName(mark));
    for (int i = 0; i < markedCount; ++i) {
        appendBox(line, marked[static_cast<std::size_t>(i)]);
    }
    line.append(", free");
    appendBox(line, free);
}

void sayPosition(void* context, machine::Readout& readout) {
    // The cast must match the pointer given in installPositionReadout, and that session has to
    // outlive the requests.
    const GameSession& session = *static_cast<const GameSession*>(context);
    // Without a game in play the store is not consulted at all, whatever marks it holds.
    if (!session.gameInPlay) {
        readout.say("Position: empty");
        return;
    }
    readout.say(positionLine(session.store).view());
    const ReadoutLine threes = openThreesLine(session.store);
    if (threes.length > 0) {
        readout.say(threes.view());
    }
}

} // namespace

// Text that does not fit is cut off silently. length never passes the array's size, so the
// subtraction cannot wrap. The longest case fits: 76 open threes at 25 characters each, plus 10
// more for the heading, make 1910 of 2048.
void ReadoutLine::append(std::string_view part) {
    const std::size_t room = text.size() - length;
    const std::size_t count = std::min(part.size(), room);
    std::copy_n(part.data(), count, text.data() + length);
    length += count;
}

ReadoutLine positionLine(const GameStore& store) {
    ReadoutLine line;
    if (emptyBoard(store)) {
        line.append("Position: empty");
        return line;
    }
    line.append("Position: X");
    appendSide(line, store, playerMark);
    line.append("; O");
    appendSide(line, store, computerMark);
    return line;
}

ReadoutLine openThreesLine(const GameStore& store) {
    ReadoutLine line;
    // The side is the outer loop so that all of X's lines come before O's.
    for (const std::int16_t mark : {playerMark, computerMark}) {
        for (int tableLine = 1; tableLine <= lineCount; ++tableLine) {
            appendIfOpenThree(line, store, tableLine, mark);
        }
    }
    return line;
}

void installPositionReadout(GameSession& session) {
    session.machine.readout.install(&sayPosition, &session);
}

} // namespace ttt3d
