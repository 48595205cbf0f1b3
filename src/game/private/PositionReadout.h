// The readout of the position for a player who cannot see the cube: where the marks stand and
// which lines wait for their fourth box, as lines of text.
#pragma once

#include "board/GameStore.h"
#include "game/GameSession.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace ttt3d {

// Room for the longest readout line: every one of the 76 lines an open three.
inline constexpr std::size_t readoutLineRoom = 2048;

struct ReadoutLine {
    std::array<char, readoutLineRoom> text{};
    std::size_t length = 0;

    void append(std::string_view part);
    std::string_view view() const { return std::string_view(text.data(), length); }
};

// "Position: X 111 231; O 144", each box as the player types it (row, column, board), in the
// order of those three digits; "none" for a side without marks, "Position: empty" when the
// Board holds none.
ReadoutLine positionLine(const GameStore& store);

// Each line of the table in which one side holds three boxes and the fourth is free, X's
// first, in the order of the lines: "Open three: X 111 112 113, free 114; O ...". Empty
// (length 0) when there is none. The line table must be built.
ReadoutLine openThreesLine(const GameStore& store);

// Makes the session answer every readout request of its machine for the rest of the run:
// the position line, and the open threes where there are any, while a game is in play;
// "Position: empty" between games.
void installPositionReadout(GameSession& session);

} // namespace ttt3d
