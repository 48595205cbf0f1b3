// The player's move: three characters, row, column and board, typed at the message line.
#pragma once

#include "game/GameSession.h"

#include <cstdint>
#include <string_view>

namespace ttt3d {

enum class MoveTextStatus { wellFormed, badInput };

struct MoveText {
    MoveTextStatus status = MoveTextStatus::badInput;
    std::int16_t row = 0;
    std::int16_t column = 0;
    std::int16_t board = 0;
};

// Checks the typed text and shows its refusal ("Bad Input" or the "Invalid  " line naming
// the bad fields) with its beeps and pause.
MoveText parseMoveText(GameSession& session, std::string_view text);

// Asks until an X stands in a box that was free, draws it, and leaves " I'm thinking ..."
// on the message line.
void readPlayerMove(GameSession& session);

} // namespace ttt3d
