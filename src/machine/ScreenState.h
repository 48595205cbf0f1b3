// What the screen holds: plain data that the machine writes and front ends read.
#pragma once

#include "machine/raster/Raster.h"

#include <array>
#include <cstdint>

namespace ttt3d::machine {

enum class ScreenMode { text, graphics };

inline constexpr int textColumns = 80;
inline constexpr int gridColumns = 40; // the text grid of the graphics screen
inline constexpr int screenRows = 25;
inline constexpr int cellSize = 8; // pixels per text cell, both ways

struct TextCell {
    char character = ' ';
    std::uint8_t foreground = 7; // 0..31; 16 and above blink
    std::uint8_t background = 0; // 0..15
};

struct ScreenState {
    ScreenMode mode = ScreenMode::text;

    // The 80x25 text screen, row by row.
    std::array<TextCell, textColumns * screenRows> textCells{};
    std::uint8_t border = 0;

    // The graphics screen: colour indices and the character last printed in each text cell.
    raster::Canvas canvas{};
    std::array<char, gridColumns * screenRows> gridCharacters{};
    std::uint8_t background = 0; // adapter colour 0..15 shown for index 0
    std::uint8_t palette = 0;    // 0 or 1

    // Text cursor: row 1..25, column 1..width, or width + 1 once the last column is written
    // (the wrap to the next row happens with the next character).
    int cursorRow = 1;
    int cursorColumn = 1;
    // Front ends show the cursor only while a line is typed, which turns it on for the time of
    // the line and hides it once the line is read.
    bool cursorVisible = true;
    bool readingInput = false; // a line is being typed: the cursor shows if visible
    bool keyLineHidden = false;
    std::uint8_t foreground = 7;     // colour of new text on the text screen
    std::uint8_t textBackground = 0; // and of its cell

    int columns() const { return mode == ScreenMode::text ? textColumns : gridColumns; }
};

} // namespace ttt3d::machine
