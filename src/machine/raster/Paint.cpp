#include "machine/raster/Raster.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace ttt3d::raster {

namespace {

// A run of pixels of one row, left..right, already coloured, whose rows above and below
// still have to be looked at.
struct Span {
    std::int16_t y;
    std::int16_t left;
    std::int16_t right;
};

// A span always reaches from border to border (or the screen edge), so no two spans of one
// row touch and a row holds at most half its width of them; each span is pushed only once.
inline constexpr std::size_t spanCapacity =
    static_cast<std::size_t>((screenWidth + 1) / 2) * screenHeight;
inline constexpr std::size_t pixelCount = static_cast<std::size_t>(screenWidth) * screenHeight;

// The fill's working memory lives outside the Canvas and outside the heap; the game draws
// from one thread only.
struct FillWork {
    std::array<Span, spanCapacity> spans;
    std::size_t count;
    // Pixels already taken by the fill: a pixel of the fill colour may still have to be
    // spread through when the fill colour is not the border colour.
    std::array<std::uint64_t, (pixelCount + 63) / 64> taken;

    bool isTaken(std::size_t at) const { return ((taken[at / 64] >> (at % 64)) & 1U) != 0; }
    void take(std::size_t at) { taken[at / 64] |= std::uint64_t{1} << (at % 64); }
};

FillWork work;

class Filler {
public:
    Filler(Canvas& canvas, int fill, int border)
        : canvas_(canvas), fill_(fill & 3), border_(border & 3) {}

    void run(Point seed) {
        work.count = 0;
        work.taken.fill(0);
        takeSpan(seed.x, seed.y);
        while (work.count > 0) {
            const Span span = work.spans[--work.count];
            for (const int y : {span.y - 1, span.y + 1}) {
                if (y < 0 || y >= screenHeight) {
                    continue;
                }
                for (int x = span.left; x <= span.right; ++x) {
                    if (open(x, y)) {
                        x = takeSpan(x, y);
                    }
                }
            }
        }
    }

private:
    static std::size_t at(int x, int y) {
        return static_cast<std::size_t>(y) * screenWidth + static_cast<std::size_t>(x);
    }

    bool open(int x, int y) const {
        return x >= 0 && x < screenWidth && !work.isTaken(at(x, y)) &&
               canvas_.pixels[at(x, y)] != border_;
    }

    // Colours the whole run of open pixels around (x, y), which must be open, queues it and
    // returns its right end.
    int takeSpan(int x, int y) {
        int left = x;
        while (open(left - 1, y)) {
            --left;
        }
        int right = x;
        while (open(right + 1, y)) {
            ++right;
        }
        for (int i = left; i <= right; ++i) {
            work.take(at(i, y));
            canvas_.pixels[at(i, y)] = static_cast<std::uint8_t>(fill_);
        }
        if (work.count < spanCapacity) {
            work.spans[work.count++] =
                Span{static_cast<std::int16_t>(y), static_cast<std::int16_t>(left),
                     static_cast<std::int16_t>(right)};
        }
        return right;
    }

    Canvas& canvas_;
    int fill_;
    int border_;
};

} // namespace

void paint(Canvas& canvas, Point seed, int fill, int border) {
    canvas.pen = seed;
    if (seed.x < 0 || seed.x >= screenWidth || seed.y < 0 || seed.y >= screenHeight ||
        pixel(canvas, seed.x, seed.y) == (border & 3)) {
        return;
    }
    Filler(canvas, fill, border).run(seed);
}

} // namespace ttt3d::raster
