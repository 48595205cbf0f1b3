#include "opponent/MoveChooser.h"

#include <cassert>
#include <cmath>

namespace ttt3d {

std::int16_t wholePercent(float fraction) {
    // Formed in double, where the product is exact for every generator value; in float a few
    // values just below a whole number would round up onto it.
    const double scaled = static_cast<double>(fraction) * 100.0;
    return static_cast<std::int16_t>(std::floor(scaled));
}

std::int16_t randomBox(RandomSource& random) {
    for (;;) {
        const std::int16_t box = wholePercent(random.nextRandom());
        if (box >= 1 && box <= boxCount) {
            return box;
        }
    }
}

namespace {

// Weight of an open line by its sum; -1 marks a line both sides have entered. Two X's weigh
// more than two O's: stopping the player matters more than building one's own line.
constexpr std::int16_t deadLine = -1;

constexpr std::int16_t lineWeight(std::int16_t sum) {
    switch (sum) {
    case 0:
        return 0;
    case 1 * playerMark:
        return 1;
    case 2 * playerMark:
        return 4;
    case 1 * computerMark:
        return 1;
    case 2 * computerMark:
        return 2;
    default:
        return deadLine;
    }
}

MoveChoice take(std::int16_t box) {
    return MoveChoice{MoveKind::takeBox, box};
}

MoveChoice randomReply(const GameStore& store, RandomSource& random) {
    // Terminates whenever a box is free, since the generator passes through every state.
    std::int16_t box = randomBox(random);
    while (store.board(box) != emptyBox) {
        box = randomBox(random);
    }
    return take(box);
}

} // namespace

MoveChoice chooseMove(GameStore& store, std::int16_t turn, std::int16_t level,
                      std::int16_t blockLine, RandomSource& random) {
    assert(level == 1 || level == 2);

    // The second reply is always random. The first one is too, by way of the scoring below:
    // no sums have been computed yet, so nothing scores.
    if (turn == 2) {
        return randomReply(store, random);
    }

    if (blockLine != 0) {
        const std::int16_t box = firstEmptyBox(store, blockLine);
        assert(box != 0);
        return take(box);
    }

    for (int box = 1; box <= boxCount; ++box) {
        store.boxScore(box) = 0;
    }
    // The moderate level looks at every fourth line only, which leaves some boxes unseen.
    const int lineStep = level == 1 ? 4 : 1;
    bool live = false;
    for (int line = 1; line <= lineCount; line += lineStep) {
        const std::int16_t weight = lineWeight(store.lineSum(line));
        if (weight == deadLine) {
            continue;
        }
        live = true;
        if (weight == 0) {
            continue;
        }
        for (int k = 0; k < boxesPerLine; ++k) {
            const std::int16_t box = store.lineBox(line, k);
            if (store.board(box) == emptyBox) {
                store.boxScore(box) = static_cast<std::int16_t>(store.boxScore(box) + weight);
            }
        }
    }

    if (level == 2 && !live) {
        return MoveChoice{MoveKind::tie, 0};
    }

    // Only a strictly higher score replaces the best, so the lowest box wins a tie.
    std::int16_t bestScore = 0;
    std::int16_t bestBox = 0;
    for (int box = 1; box <= boxCount; ++box) {
        if (store.boxScore(box) > bestScore) {
            bestScore = store.boxScore(box);
            bestBox = static_cast<std::int16_t>(box);
        }
    }
    if (bestScore > 0) {
        return take(bestBox);
    }
    return randomReply(store, random);
}

} // namespace ttt3d
