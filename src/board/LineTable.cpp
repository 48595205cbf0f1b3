#include "board/LineTable.h"

namespace ttt3d {

void buildLineTable(GameStore& store) {
    std::size_t next = 0;
    const auto storeDataLines = [&](int firstLine, int lastLine) {
        for (int line = firstLine; line <= lastLine; ++line) {
            for (int k = 0; k < boxesPerLine; ++k) {
                store.lineBox(line, k) = lineData[next++];
            }
        }
    };
    storeDataLines(1, 10);
    storeDataLines(57, 76);

    // Boards 2 to 4 repeat the ten lines of board 1, sixteen boxes further on per board.
    for (int i = 1; i <= 3; ++i) {
        for (int j = 1; j <= 10; ++j) {
            for (int k = 0; k < boxesPerLine; ++k) {
                store.lineBox(10 * i + j, k) =
                    static_cast<std::int16_t>(store.lineBox(j, k) + 16 * i);
            }
        }
    }

    // The straight lines through all four boards, listed from board 1 down to board 4.
    for (int line = 41; line <= 56; ++line) {
        for (int k = 0; k < boxesPerLine; ++k) {
            store.lineBox(line, k) = static_cast<std::int16_t>((line - 40) + 16 * k);
        }
    }
}

} // namespace ttt3d
