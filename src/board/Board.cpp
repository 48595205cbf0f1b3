#include "board/Board.h"

#include <cmath>

namespace ttt3d {

std::int16_t boxNumber(std::int16_t row, std::int16_t column, std::int16_t board) {
    return static_cast<std::int16_t>((board - 1) * 16 + (column - 1) * 4 + row);
}

namespace {

// Adding 0.99 before rounding down turns the floor into a ceiling for every quotient a box
// number can produce, so a full board (box 16, 32, ...) stays on its own board.
std::int16_t ceilingOfQuotient(int dividend, int divisor) {
    const double quotient = static_cast<double>(dividend) / static_cast<double>(divisor);
    return static_cast<std::int16_t>(std::floor(quotient + 0.99));
}

} // namespace

BoxPosition boxPosition(std::int16_t box) {
    const std::int16_t board = ceilingOfQuotient(box, 16);
    const int rest = box - (board - 1) * 16;
    const std::int16_t column = ceilingOfQuotient(rest, 4);
    const auto row = static_cast<std::int16_t>(rest - (column - 1) * 4);
    return BoxPosition{row, column, board};
}

} // namespace ttt3d
