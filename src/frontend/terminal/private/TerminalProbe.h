// What the terminal shows, asked of it when the run starts: its answers to the queries of the
// kitty graphics protocol, of its cell size and of its device attributes (sixel), read with
// TERM and COLORTERM. The parts that read answers and the environment are plain computation.
#pragma once

#include "frontend/terminal/TerminalFrontEnd.h"
#include "frontend/terminal/private/CellGrid.h"
#include "frontend/terminal/private/CellSymbols.h"
#include "frontend/terminal/private/ScreenLayout.h"

#include <string>
#include <string_view>

namespace ttt3d::terminal {

struct TerminalTraits {
    bool kittyImages = false;
    bool sixel = false;
    int cellWidth = 0; // pixels, 0 when the terminal did not say or said no real size
    int cellHeight = 0;
};

// The queries, the device attributes last: every terminal answers those, and in order.
inline constexpr std::string_view kittyQuery = "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\";
inline constexpr std::string_view cellSizeQuery = "\x1b[16t";
inline constexpr std::string_view attributesQuery = "\x1b[c";

// What is asked of the terminal: nothing when the drawing is named and needs no cell size
// (symbols, or an image where the terminal's size tells its pixels); the kitty query only
// where `auto` needs it outside tmux, which takes a query it does not pass on for the pane's
// title.
std::string probeQueries(Graphics asked, bool inTmux, bool pixelsKnown);

// Reads the answers in `answers` into `traits`; true once the device attributes' answer is
// complete (the last to come).
bool readAnswers(std::string_view answers, TerminalTraits& traits);

// The colours that TERM and COLORTERM (either may be null) promise.
Colours coloursFor(const char* term, const char* colorTerm);

// The characters to draw with in the locale whose character set `charset` names (LC_ALL,
// LC_CTYPE or LANG; may be null) on the terminal TERM names (may be null): ASCII unless the
// locale is UTF-8, and the Linux console only what its fonts hold.
Repertoire repertoireFor(const char* charset, const char* term);

// The drawing for what the option asks: `automatic` takes sixel, then the kitty protocol, where the
// terminal answered for them, else symbols.
Drawing chooseDrawing(Graphics asked, const TerminalTraits& traits);

// Sends `queries` (none: nothing is asked) on `outFd` and reads the answers from `inFd` for up
// to a fifth of a second; what a terminal that answers nothing leaves is no image protocol.
// Bytes typed meanwhile are lost.
TerminalTraits probeTerminal(int inFd, int outFd, std::string_view queries);

// The terminal's size now (TIOCGWINSZ), its cell's pixels from there where they are a real
// cell's (realCellSize), else from `traits`.
TerminalSize terminalSize(int fd, const TerminalTraits& traits);

} // namespace ttt3d::terminal
