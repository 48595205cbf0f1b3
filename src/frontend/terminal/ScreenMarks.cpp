#include "frontend/terminal/private/ScreenMarks.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace ttt3d::terminal {

namespace {

// A mark as the view draws it into a box of the boards: '#' its ink, '*' the highlight's
// colour, 'o' the box's paper, '.' anything (the box's grid lines, the next boxes).
struct MarkPicture {
    char letter;
    bool highlighted;
    std::array<std::string_view, markHeight> rows;
};

// Highlighted ones first: a picture is tried in this order, and the first that fits is taken.
// clang-format off
constexpr std::array<MarkPicture, 4> pictures{{
    {'X', true, {"............oo##oooooooooooooooo####",
                 "..........ooo***********ooo#####oo..",
                 "........ooo**oooo#oooo##**#ooooo....",
                 "......oooo*ooooo######oooo*ooo......",
                 "....ooooooo**###oooo#ooo**oo........",
                 "..oooo#####oo***********oo..........",
                 "######oooooooooooooooo##............"}},
    // The highlight of an O is in the O's own colour.
    {'O', true, {"............oo#########ooooooooooooo",
                 "..........oo#############ooooooooo..",
                 "........ooo##ooooooooooo##oooooo....",
                 "......oooo#ooooooooooooooo#ooo......",
                 "....ooooooo##ooooooooooo##oo........",
                 "..oooooooooo#############o..........",
                 "oooooooooooooo#########o............"}},
    {'X', false, {"............oo##oooooooooooooooo####",
                  "..........oooooo#oooooooooo#####oo..",
                  "........ooooooooo#oooo#####ooooo....",
                  "......oooooooooo######oooooooo......",
                  "....ooooooo#####oooo#ooooooo........",
                  "..oooo#####oooooooooo#oooo..........",
                  "######oooooooooooooooo##............"}},
    {'O', false, {"............oo#########ooooooooooooo",
                  "..........oo##ooooooooo##ooooooooo..",
                  "........ooo#ooooooooooooo#oooooo....",
                  "......oooo#ooooooooooooooo#ooo......",
                  "....ooooooo#ooooooooooooo#oo........",
                  "..oooooooooo##ooooooooo##o..........",
                  "oooooooooooooo#########o............"}},
}};
// clang-format on

// The box's centre in the picture, where the mark's letter goes.
constexpr int centreColumn = 18;
constexpr int centreRow = 3;
constexpr int noColour = -1;

// A picture's pixels in the order they are looked at: its kinds in turn, so that a place
// where ink and paper are one colour (most of the screen) is given up after a few pixels.
struct Probe {
    std::uint8_t x;
    std::uint8_t y;
    std::uint8_t kind; // 0 ink, 1 paper, 2 highlight
};
constexpr std::string_view kinds = "#o*";
using Probes = std::vector<Probe>;

Probes probesOf(const MarkPicture& picture) {
    std::array<Probes, kinds.size()> byKind;
    for (int y = 0; y < markHeight; ++y) {
        for (int x = 0; x < markWidth; ++x) {
            const std::size_t kind =
                kinds.find(picture.rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]);
            if (kind != std::string_view::npos) {
                byKind[kind].push_back({static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y),
                                        static_cast<std::uint8_t>(kind)});
            }
        }
    }
    Probes probes;
    for (std::size_t i = 0; probes.size() < byKind[0].size() + byKind[1].size() + byKind[2].size();
         ++i) {
        for (const Probes& kind : byKind) {
            if (i < kind.size()) {
                probes.push_back(kind[i]);
            }
        }
    }
    return probes;
}

const std::array<Probes, pictures.size()>& allProbes() {
    static const std::array<Probes, pictures.size()> probes = [] {
        std::array<Probes, pictures.size()> out;
        for (std::size_t i = 0; i < pictures.size(); ++i) {
            out[i] = probesOf(pictures[i]);
        }
        return out;
    }();
    return probes;
}

bool fits(const raster::Plane& pixels, int left, int top, const MarkPicture& picture,
          const Probes& probes, ScreenMark& found) {
    std::array<int, kinds.size()> colours{noColour, noColour, noColour};
    for (const Probe& probe : probes) {
        const int here = pixels[static_cast<std::size_t>((top + probe.y) * raster::screenWidth +
                                                         left + probe.x)] &
                         3;
        int& colour = colours[probe.kind];
        if (colour == noColour) {
            colour = here;
            // The ink, the paper and the highlight are three colours.
            for (std::size_t other = 0; other < colours.size(); ++other) {
                if (other != probe.kind && colours[other] == here) {
                    return false;
                }
            }
        } else if (here != colour) {
            return false;
        }
    }
    const int ink = colours[0];
    // The highlight of an O is in the O's own colour.
    const int highlight = !picture.highlighted ? 0 : picture.letter == 'O' ? ink : colours[2];
    found = {left, top, picture.letter, ink, colours[1], picture.highlighted, highlight};
    return true;
}

} // namespace

int ScreenMark::centreX() const {
    return left + centreColumn;
}
int ScreenMark::centreY() const {
    return top + centreRow;
}

bool markAt(const raster::Plane& pixels, int left, int top, ScreenMark& found) {
    if (left < 0 || top < 0 || left + markWidth > raster::screenWidth ||
        top + markHeight > raster::screenHeight) {
        return false;
    }
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        if (fits(pixels, left, top, pictures[i], allProbes()[i], found)) {
            return true;
        }
    }
    return false;
}

void eraseMark(raster::Plane& pixels, const ScreenMark& mark) {
    for (const MarkPicture& picture : pictures) {
        if (picture.letter != mark.letter || picture.highlighted != mark.highlighted) {
            continue;
        }
        for (int y = 0; y < markHeight; ++y) {
            for (int x = 0; x < markWidth; ++x) {
                const char kind =
                    picture.rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
                if (kind == '#' || kind == '*') {
                    pixels[static_cast<std::size_t>((mark.top + y) * raster::screenWidth +
                                                    mark.left + x)] =
                        static_cast<std::uint8_t>(mark.paper);
                }
            }
        }
    }
}

} // namespace ttt3d::terminal
