/*
 * Keeps text output and typed input in step on two sides: the cells, pixels and cursor in
 * ScreenState, and the host, which hears of text written, text erased and lines ended. Printing
 * goes through putCharacter, which draws one cell and moves the cursor, and endLine, which scrolls
 * when needed. For input, ask remembers where the question starts and has the keys read into
 * typed_, its caller parses them, and refuse prepares the screen for asking again. The refusal
 * fields carry a message's place from refuse to endTypedLine, which erases it after the next
 * Enter.
 */
#include "machine/TextConsole.h"

#include "machine/LineAnswer.h"
#include "machine/Printable.h"
#include "machine/private/CharacterSet.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace ttt3d::machine {

namespace {

// Rows and columns count from 1, the arrays from 0: row 2, column 1 at width 80 is cell 80.
int cellIndex(int row, int column, int width) {
    return (row - 1) * width + (column - 1);
}

} // namespace

TextConsole::TextConsole(ScreenState& screen, Host& host, MachineErrors& errors, Beeper& beeper,
                         Waits& waits)
    : screen_(screen), host_(host), errors_(errors), beeper_(beeper), waits_(waits) {}

void TextConsole::setTextMode() {
    screen_.mode = ScreenMode::text;
    clearScreen();
}

void TextConsole::hideKeyLine() {
    screen_.keyLineHidden = true;
}

void TextConsole::clearScreen() {
    if (screen_.mode == ScreenMode::text) {
        std::fill(screen_.textCells.begin(), screen_.textCells.end(),
                  TextCell{' ', screen_.foreground, screen_.textBackground});
    } else {
        raster::clear(screen_.canvas);
        screen_.gridCharacters.fill(' ');
    }
    screen_.cursorRow = 1;
    screen_.cursorColumn = 1;
    host_.lineEnded();
}

void TextConsole::locate(int row, int column, CursorChange cursor) {
    const int lastRow = screen_.keyLineHidden ? screenRows : screenRows - 1;
    if (row < 1 || row > lastRow || column < 1 || column > screen_.columns()) {
        errors_.raise(illegalFunctionCall);
    }
    screen_.cursorRow = row;
    screen_.cursorColumn = column;
    if (cursor != CursorChange::unchanged) {
        screen_.cursorVisible = cursor == CursorChange::show;
    }
    host_.lineEnded();
}

void TextConsole::setTextColour(int foreground, int background, int border) {
    // Only upper limits are checked, so a negative value passes and then leaves its colour alone.
    if (foreground > 31 || background > 15 || border > 15) {
        errors_.raise(illegalFunctionCall);
    }
    if (foreground >= 0) {
        screen_.foreground = static_cast<std::uint8_t>(foreground);
    }
    if (background >= 0) {
        screen_.textBackground = static_cast<std::uint8_t>(background);
    }
    if (border >= 0) {
        screen_.border = static_cast<std::uint8_t>(border);
    }
}

void TextConsole::putCharacter(char character) {
    const int width = screen_.columns();
    // The wrap waits for the next character, so filling the last column of row 24 does not scroll
    // by itself.
    if (screen_.cursorColumn > width) {
        lineFeed();
    }
    const int index = cellIndex(screen_.cursorRow, screen_.cursorColumn, width);
    if (screen_.mode == ScreenMode::text) {
        screen_.textCells[index] = TextCell{character, screen_.foreground, screen_.textBackground};
    } else {
        screen_.gridCharacters[index] = character;
        const Glyph& glyph = characterGlyph(static_cast<unsigned char>(character));
        const int left = (screen_.cursorColumn - 1) * cellSize;
        const int top = (screen_.cursorRow - 1) * cellSize;
        for (int y = 0; y < cellSize; ++y) {
            for (int x = 0; x < cellSize; ++x) {
                const bool ink = (glyph[y] & (0x80 >> x)) != 0;
                // Blank pixels are written as well as ink, so a character replaces whatever
                // picture lay under its cell.
                raster::setPixel(screen_.canvas, left + x, top + y, ink ? 3 : 0);
            }
        }
    }
    ++screen_.cursorColumn;
}

void TextConsole::scrollUp() {
    const int width = screen_.columns();
    const int scrolled = screenRows - 1; // row 25 stays where it is
    if (screen_.mode == ScreenMode::text) {
        auto& cells = screen_.textCells;
        // At width 80, cells 80..1919 move to 0..1839, then 1840..1919 (row 24) are blanked.
        // Copying forwards is right for the overlap because the target lies before the source.
        std::copy(cells.begin() + width, cells.begin() + width * scrolled, cells.begin());
        std::fill(cells.begin() + width * (scrolled - 1), cells.begin() + width * scrolled,
                  TextCell{' ', screen_.foreground, screen_.textBackground});
    } else {
        auto& chars = screen_.gridCharacters;
        std::copy(chars.begin() + width, chars.begin() + width * scrolled, chars.begin());
        std::fill(chars.begin() + width * (scrolled - 1), chars.begin() + width * scrolled, ' ');
        auto& pixels = screen_.canvas.pixels;
        const int rowBytes = raster::screenWidth * cellSize;
        std::copy(pixels.begin() + rowBytes, pixels.begin() + rowBytes * scrolled, pixels.begin());
        std::fill(pixels.begin() + rowBytes * (scrolled - 1), pixels.begin() + rowBytes * scrolled,
                  std::uint8_t{0});
    }
}

void TextConsole::lineFeed() {
    screen_.cursorColumn = 1;
    if (screen_.cursorRow >= screenRows - 1) {
        scrollUp();
        screen_.cursorRow = screenRows - 1;
    } else {
        ++screen_.cursorRow;
    }
}

void TextConsole::endLine() {
    lineFeed();
    host_.lineEnded();
}

void TextConsole::printText(std::string_view text, LineEnd end) {
    for (const char c : text) {
        putCharacter(c);
    }
    if (!text.empty()) {
        // The host gets the text in one piece; wraps and scrolls inside it are not reported as
        // line ends.
        host_.textWritten(text);
    }
    if (end == LineEnd::newLine) {
        endLine();
    }
}

void TextConsole::printNumber(std::int16_t number, LineEnd end) {
    printCount(number, end);
}

void TextConsole::printCount(std::int32_t count, LineEnd end) {
    char text[16];
    // Widened to 64 bits before negating, since -2147483648 has no positive 32-bit counterpart.
    // The longest result, "-2147483648 ", is 12 characters and fits with its terminator.
    const std::int64_t magnitude = count < 0 ? -std::int64_t{count} : count;
    const int length = std::snprintf(text, sizeof text, "%c%lld ", count < 0 ? '-' : ' ',
                                     static_cast<long long>(magnitude));
    printText(std::string_view(text, static_cast<std::size_t>(length)), end);
}

void TextConsole::tabTo(int column) {
    if (screen_.cursorColumn > column) {
        endLine();
    }
    // The column must not exceed width + 1, where the cursor stays until another character wraps
    // it.
    while (screen_.cursorColumn < column) {
        printText(" ");
    }
}

void TextConsole::blankCells(int row, int from, int to) {
    const int cursorRow = screen_.cursorRow;
    const int cursorColumn = screen_.cursorColumn;
    screen_.cursorRow = row;
    // putCharacter moves the cursor on, which ends the loop; `to` may be at most the width, or the
    // blanks would wrap into the next row. The host is not told of them.
    for (screen_.cursorColumn = from; screen_.cursorColumn <= to;) {
        putCharacter(' ');
    }
    screen_.cursorRow = cursorRow;
    screen_.cursorColumn = cursorColumn;
}

void TextConsole::readTypedLine(InputKind kind) {
    typedLength_ = 0;
    // On the graphics screen the line must not reach the last column: a character there
    // would leave the cursor nowhere to show but the next row.
    const bool keepInRow = screen_.mode == ScreenMode::graphics;
    bool refusedKey = false;
    screen_.readingInput = true;
    screen_.cursorVisible = true;
    host_.inputBegins(kind);
    // Ends a skip ahead still in force and serves waiting requests before the first key is read.
    waits_.atInput();
    for (;;) {
        const Key key = host_.readKey();
        if (key.kind == KeyKind::request) {
            waits_.atInput(key.request);
            continue;
        }
        if (key.kind == KeyKind::enter) {
            break;
        }
        if (key.kind == KeyKind::backspace) {
            if (typedLength_ == 0) {
                continue;
            }
            --typedLength_;
            refusedKey = false;
            // A line that wrapped on the text screen is followed back: from column 1 the cursor
            // goes to the last column of the row above.
            if (screen_.cursorColumn > 1) {
                --screen_.cursorColumn;
            } else if (screen_.cursorRow > 1) {
                --screen_.cursorRow;
                screen_.cursorColumn = screen_.columns();
            }
            // The blank overwrites the character but moves the cursor on, so it is stepped back
            // again. Calling putCharacter directly keeps the blank from being reported as written
            // text.
            putCharacter(' ');
            --screen_.cursorColumn;
            host_.textErased();
            continue;
        }
        const bool untypable = key.kind == KeyKind::untypable;
        // Keys past 255 characters and unprintable ones are dropped silently; the untypable kind
        // goes on to the beep below.
        if (!untypable && (typedLength_ >= maxInputLength || !printable(key.character))) {
            continue;
        }
        if (untypable || (keepInRow && screen_.cursorColumn >= screen_.columns())) {
            // One beep says the row is full or the key cannot be typed; keys refused one after
            // another (a pasted line, a key held down) beep once.
            if (!refusedKey) {
                refusedKey = true;
                beeper_.beep();
                waits_.atInput();
            }
            continue;
        }
        refusedKey = false;
        typed_[typedLength_++] = key.character;
        printText(std::string_view(&key.character, 1));
    }
    screen_.readingInput = false;
    screen_.cursorVisible = false;
    host_.inputEnds();
    endTypedLine();
}

void TextConsole::endTypedLine() {
    if (refusalRow_ != 0) {
        blankCells(refusalRow_, 1, refusalEnd_);
        refusalRow_ = 0;
    }
    // A line feed from row 24 would scroll the picture, so only the column returns; the host still
    // hears that the line ended.
    if (screen_.mode == ScreenMode::graphics && screen_.cursorRow >= screenRows - 1) {
        screen_.cursorColumn = 1;
        host_.lineEnded();
        return;
    }
    endLine();
}

void TextConsole::ask(std::string_view prompt, InputKind kind) {
    // Taken before the prompt is printed, so that refuse can bring the cursor back to where the
    // question began.
    questionRow_ = screen_.cursorRow;
    questionColumn_ = screen_.cursorColumn;
    printText(prompt);
    printText("? ");
    readTypedLine(kind);
}

void TextConsole::refuse(AnswerStatus status) {
    if (screen_.mode == ScreenMode::text) {
        if (status == AnswerStatus::overflow) {
            printText("Overflow", LineEnd::newLine);
        }
        printText("Redo from start", LineEnd::newLine);
        return;
    }
    refusalRow_ = screen_.cursorRow;
    if (status == AnswerStatus::overflow) {
        printText("Overflow ");
        // The cursor stays in the row, so the host is told of the line end separately and gets the
        // two messages as two lines.
        host_.lineEnded();
    }
    printText("Redo from start");
    // From column 1, "Redo from start" ends at column 15, or at 24 with "Overflow " before it;
    // endTypedLine blanks just that far.
    refusalEnd_ = std::min(screen_.cursorColumn - 1, screen_.columns());
    host_.lineEnded();
    const int width = screen_.columns();
    // Clears to the end of the row, so a shorter second answer leaves nothing of the refused one
    // behind.
    blankCells(questionRow_, std::min(questionColumn_, width), width);
    screen_.cursorRow = questionRow_;
    screen_.cursorColumn = questionColumn_;
}

std::string_view TextConsole::inputLine(std::string_view prompt, InputKind kind) {
    for (;;) {
        ask(prompt, kind);
        const TextAnswer answer = parseTextAnswer(std::string_view(typed_, typedLength_));
        if (answer.status == AnswerStatus::accepted) {
            // Copied out because the next question overwrites typed_. The copy gets no terminator,
            // so only the returned length bounds it.
            std::memcpy(answer_, answer.text.data(), answer.text.size());
            return std::string_view(answer_, answer.text.size());
        }
        refuse(answer.status);
    }
}

std::int16_t TextConsole::inputInteger(std::string_view prompt) {
    for (;;) {
        ask(prompt, InputKind::number);
        const IntegerAnswer answer = parseIntegerAnswer(std::string_view(typed_, typedLength_));
        if (answer.status == AnswerStatus::accepted) {
            return answer.value;
        }
        // Any status but accepted, overflow included, puts the question again, so the caller never
        // sees a failed answer.
        refuse(answer.status);
    }
}

} // namespace ttt3d::machine
