// Text output and line input on the 80x25 text screen and the 40x25 grid of the graphics
// screen. Rows and columns count from 1.
#pragma once

#include "machine/Beeper.h"
#include "machine/Host.h"
#include "machine/LineAnswer.h"
#include "machine/MachineErrors.h"
#include "machine/ScreenState.h"
#include "machine/Waits.h"

#include <cstdint>
#include <string_view>

namespace ttt3d::machine {

enum class CursorChange { unchanged, hide, show };
enum class LineEnd { none, newLine };

// Longest line that input takes; further keys are ignored until Enter.
inline constexpr int maxInputLength = 255;

class TextConsole {
public:
    TextConsole(ScreenState& screen, Host& host, MachineErrors& errors, Beeper& beeper,
                Waits& waits);

    // 80x25 text screen, cleared, cursor at row 1, column 1.
    void setTextMode();
    // Row 25 becomes free for locate.
    void hideKeyLine();
    // Every row blank (in the background colour on the text screen); cursor to 1, 1; on the
    // graphics screen the pen goes to (160, 100).
    void clearScreen();
    // Row 1..24 (25 once the key line is hidden), column 1..width; otherwise error 5.
    void locate(int row, int column, CursorChange cursor = CursorChange::unchanged);
    // Foreground 0..31, background and border 0..15; a negative value keeps that colour.
    // Out of range: error 5.
    void setTextColour(int foreground, int background = -1, int border = -1);

    // Writes at the cursor; past the last column the text goes on at column 1 of the next row.
    // A line end puts the cursor at column 1 of the next row; on row 24 or 25 rows 1..24
    // scroll up one row instead and the cursor goes to row 24. Row 25 never scrolls.
    void printText(std::string_view text, LineEnd end = LineEnd::none);
    // A blank (0 and above) or "-", the digits, one blank: 5 prints " 5 ".
    void printNumber(std::int16_t number, LineEnd end = LineEnd::none);
    // The same for a count that may grow past 32767 (the tally of a long session).
    void printCount(std::int32_t count, LineEnd end = LineEnd::none);
    // Blanks up to the column; if the cursor is already past it, a line end first.
    void tabTo(int column);

    // Prints the prompt and "? ", reads a line with echo (Backspace takes back a character,
    // Enter ends), then a line end. The cursor shows while the line is typed, whatever the
    // program set, and is hidden afterwards. The answer loses blanks at both ends and the
    // double quotes around it; a comma outside quotes gives "Redo from start" and the
    // question again. The view stays valid until the next input.
    //
    // On the graphics screen nothing typed may move the picture: the typed line stays in the
    // prompt's row (keys beyond its second-last column are refused with one beep, and the
    // last column holds the cursor), a line end from row 24 does not scroll, and a refusal
    // is written without line ends on the row below the answer, the question asked again in
    // its own place over the refused answer. The refusal stays until the next Enter.
    // `kind` tells the front end what the answer is typed with; the answer is read the same
    // either way.
    std::string_view inputLine(std::string_view prompt, InputKind kind = InputKind::text);
    // As inputLine, for one whole number (InputKind::number); empty is 0. Not a number: "Redo from
    // start" and the question again; outside -32768..32767: "Overflow" first.
    std::int16_t inputInteger(std::string_view prompt);

private:
    void putCharacter(char character);
    void lineFeed();
    void scrollUp();
    void endLine();
    void readTypedLine(InputKind kind);
    void ask(std::string_view prompt, InputKind kind);
    void refuse(AnswerStatus status);
    void endTypedLine();
    // Writes blanks over columns from..to of a row, leaving the cursor where it was.
    void blankCells(int row, int from, int to);

    ScreenState& screen_;
    Host& host_;
    MachineErrors& errors_;
    Beeper& beeper_;
    Waits& waits_;
    char typed_[maxInputLength + 1] = {};
    int typedLength_ = 0;
    char answer_[maxInputLength + 1] = {};
    // Where the question being asked began, and the refusal shown on the graphics screen (row
    // 0 when there is none).
    int questionRow_ = 1;
    int questionColumn_ = 1;
    int refusalRow_ = 0;
    int refusalEnd_ = 0;
};

} // namespace ttt3d::machine
