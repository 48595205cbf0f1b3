/*
 * Appends an RGB image to a string as a sixel sequence, with each native pixel enlarged to a
 * square of scale by scale. One pass gives every native pixel a palette register; the palette is
 * then written, and the picture follows band by band. Within a band, each colour present is drawn
 * as its own run-length encoded layer over the same columns. The palette must be complete before
 * it is written, as the band buffers take their size from it too.
 */
#include "frontend/terminal/private/Sixel.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace ttt3d::terminal {

namespace {

constexpr int bytesPerPixel = 3;
constexpr std::size_t largestPalette = 256;
constexpr std::uint32_t black = 0x000000;
constexpr int percent = 100;
constexpr int channelTop = 255;
constexpr char sixelZero = '?'; // the sixel of no pixel; each row of the band adds its bit
// A run this long or longer is sent as a count.
constexpr int shortestRepeat = 4;

// The image starts (P2 1: pixels not drawn keep what the terminal shows), and its raster
// attributes: square pixels, the size.
constexpr char introducer[] = "\x1bP0;1;0q\"1;1;";
constexpr char terminator[] = "\x1b\\";

void appendNumber(int n, std::string& out) {
    out += std::to_string(n);
}

// A count of zero appends nothing, so the caller may flush before its first run. Four equal sixels
// take three bytes as !4~, while for three of them a count would save nothing.
void appendRun(char sixel, int count, std::string& out) {
    if (count >= shortestRepeat) {
        out += '!';
        appendNumber(count, out);
        out += sixel;
    } else {
        out.append(static_cast<std::size_t>(count), sixel);
    }
}

} // namespace

void appendSixel(const machine::RgbImage& native, int scale, std::string& out) {
    // Each native pixel's colour register, the palette in order of first use.
    std::vector<std::uint32_t> palette;
    std::vector<std::uint8_t> registers(static_cast<std::size_t>(native.width * native.height));
    const auto registerOf = [&palette](std::uint32_t rgb) {
        const auto found = std::find(palette.begin(), palette.end(), rgb);
        if (found != palette.end()) {
            return static_cast<std::uint8_t>(found - palette.begin());
        }
        if (palette.size() < largestPalette) {
            palette.push_back(rgb);
        }
        // A colour just added is the last entry. Once the palette is full, a colour not in it also
        // gets the last register, 255, so the result still fits a byte and the 257th colour is
        // drawn as the 256th.
        return static_cast<std::uint8_t>(palette.size() - 1);
    };
    for (std::size_t i = 0; i < registers.size(); ++i) {
        const std::uint8_t* pixel = native.rgb.data() + i * bytesPerPixel;
        registers[i] = registerOf((static_cast<std::uint32_t>(pixel[0]) << 16) |
                                  (static_cast<std::uint32_t>(pixel[1]) << 8) | pixel[2]);
    }
    const int width = native.width * scale;
    const int height = native.height * scale;
    // Rounded up to whole bands: with bands of six rows, a height of 400 gives 405 / 6 * 6 = 402,
    // and the two extra rows are drawn in the padding colour.
    const int paddedHeight = (height + sixelBand - 1) / sixelBand * sixelBand;
    // Looked up before the palette is written, since this may add black to it. The 0 goes unused
    // when no row is padded.
    const std::uint8_t padding = paddedHeight > height ? registerOf(black) : 0;

    out += introducer;
    appendNumber(width, out);
    out += ';';
    appendNumber(paddedHeight, out);
    for (std::size_t i = 0; i < palette.size(); ++i) {
        out += '#';
        appendNumber(static_cast<int>(i), out);
        out += ";2";
        for (const int shift : {16, 8, 0}) {
            out += ';';
            // Channels are sent as percentages, rounded to the nearest: 128 gives (12800 + 127) /
            // 255 = 50.
            appendNumber(
                (static_cast<int>((palette[i] >> shift) & 0xff) * percent + channelTop / 2) /
                    channelTop,
                out);
        }
    }
    // One band's sixel bits, register by register and column by column, and which registers
    // it holds.
    const std::size_t columns = static_cast<std::size_t>(width);
    std::vector<std::uint8_t> bits(palette.size() * columns);
    std::vector<bool> used(palette.size());
    for (int top = 0; top < paddedHeight; top += sixelBand) {
        std::fill(bits.begin(), bits.end(), std::uint8_t{0});
        std::fill(used.begin(), used.end(), false);
        for (int row = 0; row < sixelBand; ++row) {
            const int y = top + row;
            const auto bit = static_cast<std::uint8_t>(1 << row);
            if (y >= height) {
                used[padding] = true;
                for (std::size_t x = 0; x < columns; ++x) {
                    bits[padding * columns + x] |= bit;
                }
                continue;
            }
            const std::uint8_t* line =
                registers.data() + static_cast<std::size_t>((y / scale) * native.width);
            for (std::size_t x = 0; x < columns; ++x) {
                const std::uint8_t reg = line[x / static_cast<std::size_t>(scale)];
                // Each pixel sets its bit for one register alone, so the layers fill the band
                // without overlapping.
                bits[reg * columns + x] |= bit;
                used[reg] = true;
            }
        }
        bool first = true;
        for (std::size_t reg = 0; reg < palette.size(); ++reg) {
            if (!used[reg]) {
                continue;
            }
            if (!first) {
                out += '$'; // back to the band's first column for the next colour
            }
            first = false;
            out += '#';
            appendNumber(static_cast<int>(reg), out);
            const std::uint8_t* regBits = bits.data() + reg * columns;
            // No sixel is 0, the lowest being '?', so the first column starts a new run and
            // flushes this empty one.
            char run = 0;
            int count = 0;
            for (std::size_t x = 0; x < columns; ++x) {
                const char sixel = static_cast<char>(sixelZero + regBits[x]);
                if (sixel == run) {
                    ++count;
                    continue;
                }
                appendRun(run, count, out);
                run = sixel;
                count = 1;
            }
            appendRun(run, count, out);
        }
        out += '-'; // the next band
    }
    out += terminator;
}

} // namespace ttt3d::terminal
