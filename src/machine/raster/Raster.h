// Pixel operations of the 320x200 four-colour screen, on plain memory.
//
// Everything here works on a Canvas: colour indices 0..3, one byte a pixel, and the pen.
// Coordinates outside the screen are legal everywhere: what falls outside is clipped.
// No operation allocates or recurses.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace ttt3d::raster {

inline constexpr int screenWidth = 320;
inline constexpr int screenHeight = 200;

struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(Point, Point) = default;
};

using Plane = std::array<std::uint8_t, screenWidth * screenHeight>;

struct Canvas {
    Plane pixels{};
    // Where a line from the pen and a drawing command string begin.
    Point pen{160, 100};
    // Colour of the lines that drawCommands draws; kept from one string to the next.
    int drawColour = 3;
};

inline bool onScreen(int x, int y) {
    return x >= 0 && x < screenWidth && y >= 0 && y < screenHeight;
}

// Index of an on-screen (x, y) in a Plane.
inline std::size_t planeOffset(int x, int y) {
    return static_cast<std::size_t>(y) * screenWidth + static_cast<std::size_t>(x);
}

// Inline, as every line, ellipse, character and picture of the screen goes through them.
// Colour index at (x, y); 0 outside the screen.
inline int pixel(const Canvas& canvas, int x, int y) {
    return onScreen(x, y) ? canvas.pixels[planeOffset(x, y)] : 0;
}

// Sets one pixel (colour taken modulo 4); nothing outside the screen.
inline void setPixel(Canvas& canvas, int x, int y, int colour) {
    if (onScreen(x, y)) {
        // The mask is the modulo also for negative colours: -1 becomes 3.
        canvas.pixels[planeOffset(x, y)] = static_cast<std::uint8_t>(colour & 3);
    }
}
// Clears every pixel to 0 and puts the pen at the centre (160, 100).
void clear(Canvas& canvas);

// Straight line with both end points drawn; the pen ends at b.
void drawLine(Canvas& canvas, Point a, Point b, int colour);

// Flood fill from seed through the four neighbours of each pixel: every reachable pixel that
// is not of the border colour takes the fill colour. Nothing when the seed has the border
// colour or lies outside the screen. The pen moves to the seed.
void paint(Canvas& canvas, Point seed, int fill, int border);

// Outline of an ellipse centred at centre. For aspect below 1 the horizontal semi-axis is
// radius and the vertical one radius * aspect rounded to the nearest whole pixel; for aspect
// 1 and above the vertical one is radius and the horizontal one radius / aspect, rounded.
// The pen moves to the centre.
void drawEllipse(Canvas& canvas, Point centre, int radius, int colour, double aspect);

// A saved rectangle of colour indices, rows top to bottom, width * height used.
struct Block {
    int width = 0;
    int height = 0;
    Plane indices{};
};

// Copies the rectangle with corners a and b (both included, either order) into block.
// Pixels outside the screen read as 0.
void getBlock(const Canvas& canvas, Point a, Point b, Block& block);
// Exclusive-or of the block's indices into the screen with its top-left at topLeft; what
// falls outside the screen is dropped. A second put at the same place restores the screen.
void putBlock(Canvas& canvas, Point topLeft, const Block& block);

enum class DrawStatus { done, badString };

// Turtle-graphics command string, letters in either case, unit one pixel, starting at the
// pen:  U D L R n   move n up, down, left, right;
//       E F G H n   move n both ways: up-right, down-right, down-left, up-left;
//       B prefix    move without drawing;  N prefix  draw, but the pen stays where it was;
//       C n         drawing colour n (0..3), kept for later strings.
// A move draws a line in the drawing colour. Blanks and semicolons between commands are
// skipped. Every command needs its number: moves 0..32767, colours 0..3. A string with an
// unknown letter, a missing or out-of-range number or a dangling prefix is refused whole
// (badString) before anything is drawn.
DrawStatus drawCommands(Canvas& canvas, std::string_view commands);

} // namespace ttt3d::raster
