// The computer's side of a turn: the evaluation after the player's move and the reply, both
// carried out on the screen through takeBox.
#pragma once

#include "game/GameSession.h"
#include "opponent/LineEvaluator.h"

#include <cstdint>
#include <optional>

namespace ttt3d {

// The computer's O into an empty box: the Board, the blinking mark, "ZUVOV takes box " with
// row, column and board, a pause of 4000, and the message line cleared.
void takeBox(GameSession& session, std::int16_t box);

// evaluateLines after the player's move: whether the player has completed a line or the
// computer can complete one. Keeps the player's line for the reply to block; moves nothing.
LineEvaluation evaluatePlayerMove(GameSession& session);

// The computer's move after the evaluation: the box that completes its line, which wins the
// game for it; else chooseMove and its takeBox, or the tie when the hardest level finds no
// live line. Empty when the game goes on.
std::optional<GameOutcome> makeComputerReply(GameSession& session,
                                             const LineEvaluation& evaluation);

} // namespace ttt3d
