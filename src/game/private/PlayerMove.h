// The player's move: three characters, row, column and board, typed at the message line.
#pragma once

#include "game/GameSession.h"

#include <cstdint>
#include <string_view>

namespace ttt3d {

enum class MoveTextStatus { wellFormed, wrongLength, fieldOutOfRange };

struct MoveText {
    MoveTextStatus status = MoveTextStatus::wrongLength;
    std::int16_t row = 0; // each 1..4 when well formed; a character that is no digit is 0
    std::int16_t column = 0;
    std::int16_t board = 0;
};

// Reads the typed text: exactly three characters, each a digit 1..4.
MoveText parseMoveText(std::string_view text);

// Shows why a text that is not well formed is refused ("Bad Input", or the "Invalid  " line
// naming the bad fields) with its beeps and pause, then wipes the message again.
void refuseMoveText(GameSession& session, const MoveText& move);

// Asks until an X stands in a box that was free, draws it, and leaves " I'm thinking ..."
// on the message line.
void readPlayerMove(GameSession& session);

} // namespace ttt3d
