// The computer's side of a turn: the evaluation after the player's move and the reply, both
// carried out on the screen through takeBox.
#pragma once

#include "game/GameSession.h"

#include <cstdint>
#include <optional>

namespace ttt3d {

// The computer's O into an empty box: the Board, the blinking mark, "ZUVOV takes box " with
// row, column and board, a pause of 4000, and the message line cleared.
void takeBox(GameSession& session, std::int16_t box);

// evaluateLines after the player's move; when the computer can complete a line it takes the
// box before the outcome is returned. Empty when the game goes on.
std::optional<GameOutcome> evaluatePlayerMove(GameSession& session);

// chooseMove and its takeBox; the tie when the hardest level finds no live line.
std::optional<GameOutcome> makeComputerReply(GameSession& session);

} // namespace ttt3d
