/*
 * Turns a string of pen commands into lines and colour changes on a canvas. Each pass walks the
 * text from the front: separators are skipped, optional prefixes and a letter are read, then a
 * number, and the command is carried out if a canvas was given. Pen position and draw colour live
 * in the canvas, so each command starts where the one before left off and both outlast the call.
 */
#include "machine/raster/Raster.h"

#include "machine/raster/private/Reach.h"

#include <cstddef>
#include <cstdint>

namespace ttt3d::raster {

namespace {

inline constexpr int largestMove = 32767;
inline constexpr int largestColour = 3;

struct Direction {
    int dx;
    int dy;
};

// Unit step of a move letter, or none for any other character.
bool moveDirection(char letter, Direction& direction) {
    // Letters arrive already in lower case from next(). Diagonals step both axes by the full
    // distance: "e10" from (100, 100) ends at (110, 90).
    switch (letter) {
    case 'u':
        direction = {0, -1};
        return true;
    case 'd':
        direction = {0, 1};
        return true;
    case 'l':
        direction = {-1, 0};
        return true;
    case 'r':
        direction = {1, 0};
        return true;
    case 'e':
        direction = {1, -1};
        return true;
    case 'f':
        direction = {1, 1};
        return true;
    case 'g':
        direction = {-1, 1};
        return true;
    case 'h':
        direction = {-1, -1};
        return true;
    default:
        return false;
    }
}

char lowered(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// The sum is formed in 64 bits, so a pen near the limits of int cannot overflow before withinReach
// cuts it.
int movedBy(int coordinate, int distance) {
    return static_cast<int>(withinReach(std::int64_t{coordinate} + distance));
}

// One reading of the string. The first pass runs with no canvas to judge the whole string;
// only when it is good does the second pass draw, so a bad string leaves no trace.
class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    DrawStatus run(Canvas* canvas) {
        // Both passes use the same Reader, so each must start again at the front.
        position_ = 0;
        while (true) {
            skipSeparators();
            if (position_ == text_.size()) {
                return DrawStatus::done;
            }
            if (!command(canvas)) {
                return DrawStatus::badString;
            }
        }
    }

private:
    void skipSeparators() {
        while (position_ < text_.size() && (text_[position_] == ' ' || text_[position_] == ';')) {
            ++position_;
        }
    }

    // The '\0' at the end matches no command, so a string that stops after a prefix is bad.
    char next() { return position_ < text_.size() ? lowered(text_[position_++]) : '\0'; }

    // Digits up to the first other character, refused when there are none or the value
    // passes largest.
    bool number(int largest, int& value) {
        const std::size_t start = position_;
        value = 0;
        while (position_ < text_.size() && text_[position_] >= '0' && text_[position_] <= '9') {
            value = value * 10 + (text_[position_] - '0');
            // Checked at each digit, so value cannot overflow: with largest 3, "12" fails at 12.
            if (value > largest) {
                return false;
            }
            ++position_;
        }
        return position_ > start;
    }

    bool command(Canvas* canvas) {
        bool blank = false;
        bool stay = false;
        char letter = next();
        // Prefixes may repeat and come in either order, but a separator after one is taken as the
        // letter and refused.
        for (; letter == 'b' || letter == 'n'; letter = next()) {
            (letter == 'b' ? blank : stay) = true;
        }
        // A prefixed 'c' falls through to moveDirection, which refuses it.
        if (letter == 'c' && !blank && !stay) {
            int colour = 0;
            if (!number(largestColour, colour)) {
                return false;
            }
            if (canvas != nullptr) {
                canvas->drawColour = colour;
            }
            return true;
        }
        Direction direction{};
        int distance = 0;
        if (!moveDirection(letter, direction) || !number(largestMove, distance)) {
            return false;
        }
        if (canvas != nullptr) {
            move(*canvas, direction, distance, blank, stay);
        }
        return true;
    }

    static void move(Canvas& canvas, Direction direction, int distance, bool blank, bool stay) {
        const Point from = canvas.pen;
        const Point to{movedBy(from.x, direction.dx * distance),
                       movedBy(from.y, direction.dy * distance)};
        if (blank) {
            canvas.pen = to;
        } else {
            // drawLine leaves the pen at its end point, as the blank branch does by hand.
            drawLine(canvas, from, to, canvas.drawColour);
        }
        if (stay) {
            canvas.pen = from;
        }
    }

    std::string_view text_;
    std::size_t position_ = 0;
};

} // namespace

DrawStatus drawCommands(Canvas& canvas, std::string_view commands) {
    Reader reader(commands);
    if (reader.run(nullptr) == DrawStatus::badString) {
        return DrawStatus::badString;
    }
    return reader.run(&canvas);
}

} // namespace ttt3d::raster
