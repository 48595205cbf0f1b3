/*
 * Works out what the terminal can show: its size, the image formats it takes, its colours and its
 * characters. Some of this comes from environment strings the caller passes in, some from the
 * window size the system keeps, and some from queries written to the terminal, whose answers are
 * read back within a fixed time. The traits gathered this way then settle how an automatic choice
 * of graphics is drawn.
 */
#include "frontend/terminal/private/TerminalProbe.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <poll.h>
#include <string>
#include <sys/ioctl.h>
#include <unistd.h>

namespace ttt3d::terminal {

namespace {

constexpr std::string_view kittyAnswer = "\x1b_Gi=31;OK";
constexpr std::string_view attributesStart = "\x1b[?";
constexpr std::string_view cellSizeStart = "\x1b[6;";
constexpr int sixelAttribute = 4;
constexpr std::chrono::milliseconds probeWait{200};
constexpr std::size_t largestAnswers = 4096;
constexpr int decimalBase = 10;
// A number beyond any that a terminal means is held here, so that no run of digits overflows.
constexpr int largestNumber = 1'000'000;

// Each number of a parameter list "a;b;c", in order.
template <class Each>
void eachNumber(std::string_view list, Each each) {
    // Empty parameters are passed over, not reported as zero: "1;;3" yields 1 and 3.
    int number = 0;
    bool any = false;
    for (const char c : list) {
        if (c >= '0' && c <= '9') {
            number = std::min(number * decimalBase + (c - '0'), largestNumber);
            any = true;
        } else {
            if (any) {
                each(number);
            }
            number = 0;
            any = false;
        }
    }
    if (any) {
        each(number);
    }
}

bool contains(const char* text, std::string_view part) {
    return text != nullptr && std::string_view(text).find(part) != std::string_view::npos;
}

} // namespace

// Parses all the text received so far; it fills traits in but never clears one. True means the
// attributes answer is complete up to its closing c, and until then the caller reads on.
bool readAnswers(std::string_view answers, TerminalTraits& traits) {
    if (answers.find(kittyAnswer) != std::string_view::npos) {
        traits.kittyImages = true;
    }
    if (const std::size_t at = answers.find(cellSizeStart); at != std::string_view::npos) {
        const std::size_t end = answers.find('t', at);
        if (end != std::string_view::npos) {
            int index = 0;
            int height = 0;
            int width = 0;
            // The height comes first: ESC[6;20;10t gives height 20 and width 10.
            eachNumber(answers.substr(at + cellSizeStart.size(), end - at - cellSizeStart.size()),
                       [&](int n) {
                           (index == 0 ? height : width) = n;
                           ++index;
                       });
            if (realCellSize(width, height)) {
                traits.cellWidth = width;
                traits.cellHeight = height;
            }
        }
    }
    const std::size_t at = answers.find(attributesStart);
    if (at == std::string_view::npos) {
        return false;
    }
    const std::size_t end = answers.find('c', at);
    if (end == std::string_view::npos) {
        return false;
    }
    // ESC[?62;4;22c yields 62, 4 and 22, and the 4 turns sixel on.
    eachNumber(answers.substr(at + attributesStart.size(), end - at - attributesStart.size()),
               [&](int n) {
                   if (n == sixelAttribute) {
                       traits.sixel = true;
                   }
               });
    return true;
}

// Null matches nothing. Direct colour is tested first, so xterm-256color gets it when colorTerm
// says truecolor, and 256 colours otherwise.
Colours coloursFor(const char* term, const char* colorTerm) {
    if (contains(colorTerm, "truecolor") || contains(colorTerm, "24bit") ||
        contains(term, "direct") || contains(term, "kitty")) {
        return Colours::direct;
    }
    if (contains(term, "256")) {
        return Colours::indexed256;
    }
    return Colours::indexed16;
}

Repertoire repertoireFor(const char* charset, const char* term) {
    std::string lower = charset != nullptr ? charset : "";
    // Locales spell it en_US.UTF-8 or en_US.utf8, so the search is made in lower case.
    for (char& c : lower) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (!contains(lower.c_str(), "utf-8") && !contains(lower.c_str(), "utf8")) {
        return Repertoire::ascii;
    }
    return term != nullptr && std::string_view(term) == "linux" ? Repertoire::console
                                                                : Repertoire::unicode;
}

// A format asked for by name is taken without consulting the traits; only automatic depends on
// them.
Drawing chooseDrawing(Graphics asked, const TerminalTraits& traits) {
    switch (asked) {
    case Graphics::kitty:
        return Drawing::kitty;
    case Graphics::sixel:
        return Drawing::sixel;
    case Graphics::symbols:
        return Drawing::symbols;
    case Graphics::automatic:
        break;
    }
    // Sixel first where both are shown: libchafa sends a kitty image uncompressed, about a
    // hundred times the bytes of the same image in sixel.
    if (traits.sixel) {
        return Drawing::sixel;
    }
    return traits.kittyImages ? Drawing::kitty : Drawing::symbols;
}

// Symbols needs no query, and an image format asked for by name needs them only while the cell
// size is unknown.
std::string probeQueries(Graphics asked, bool inTmux, bool pixelsKnown) {
    std::string queries;
    if (asked == Graphics::automatic && !inTmux) {
        queries += kittyQuery;
    }
    const bool image = asked == Graphics::kitty || asked == Graphics::sixel;
    if (asked == Graphics::automatic || (image && !pixelsKnown)) {
        queries += cellSizeQuery;
        // Kept last, because readAnswers takes the answer to it as the end: with queries answered
        // in order, the other results are in by then.
        queries += attributesQuery;
    }
    return queries;
}

// Called by runTerminal once TerminalMode is active: an input that waited for a line end would
// hold the answers back, as they contain none.
TerminalTraits probeTerminal(int inFd, int outFd, std::string_view queries) {
    TerminalTraits traits;
    if (queries.empty()) {
        return traits;
    }
    if (write(outFd, queries.data(), queries.size()) != static_cast<ssize_t>(queries.size())) {
        return traits;
    }
    std::string answers;
    // One deadline covers all the reads, so answers that come in pieces cannot stretch the wait.
    const auto until = std::chrono::steady_clock::now() + probeWait;
    while (answers.size() < largestAnswers) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            until - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            break;
        }
        pollfd wait{inFd, POLLIN, 0};
        const int ready = poll(&wait, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready <= 0) {
            break;
        }
        char bytes[256];
        const ssize_t got = read(inFd, bytes, sizeof bytes);
        if (got <= 0) {
            break;
        }
        answers.append(bytes, static_cast<std::size_t>(got));
        // An answer may be split between reads, so the whole text is parsed anew into fresh traits
        // each time.
        TerminalTraits read;
        if (readAnswers(answers, read)) {
            return read;
        }
    }
    // The attributes answer never completed, but any other answer that arrived whole still counts.
    readAnswers(answers, traits);
    return traits;
}

TerminalSize terminalSize(int fd, const TerminalTraits& traits) {
    TerminalSize size;
    winsize window{};
    if (ioctl(fd, TIOCGWINSZ, &window) == 0 && window.ws_col > 0 && window.ws_row > 0) {
        size.columns = window.ws_col;
        size.rows = window.ws_row;
        // Whole pixels only: 1290 across 80 columns give 16. A terminal that reports no pixel size
        // leaves 0 here.
        size.cellWidth = window.ws_xpixel / window.ws_col;
        size.cellHeight = window.ws_ypixel / window.ws_row;
    }
    // Both figures are replaced together, so that width and height come from the same source.
    if (!realCellSize(size.cellWidth, size.cellHeight)) {
        size.cellWidth = traits.cellWidth;
        size.cellHeight = traits.cellHeight;
    }
    return size;
}

} // namespace ttt3d::terminal
