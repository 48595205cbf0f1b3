// The terminal front end on a pseudo-terminal, as a player starts it: the board screen sent as
// sixel is the headless dump pixel for pixel, nothing is sent while the program waits, and the
// terminal is given back on every way out.
#include "machine/ScreenImage.h"
#include "support/FileText.h"
#include "support/PngReader.h"
#include "support/PseudoTerminal.h"
#include "support/RunBinary.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace ttt3d::terminal {
namespace {

namespace fs = std::filesystem;

// The keys to the first move of a game: the name, no instructions, level 1, the board.
constexpr const char* boardKeys = "Ann\nn\n1\n\n";
constexpr const char* leaveAlternateScreen = "\x1b[?1049l";
constexpr const char* showCursor = "\x1b[?25h";

// The last headless dump of the keys: the screen at the input they run out at.
std::string lastHeadlessDump(const fs::path& dir, const std::string& keys) {
    test::writeFile(dir / "keys", keys);
    test::runTtt3d(dir, "--headless --keys keys --dump-dir dumps");
    std::string last;
    for (const auto& entry : fs::directory_iterator(dir / "dumps")) {
        const std::string name = entry.path().stem().string();
        last = std::max(last, name);
    }
    return (dir / "dumps" / last).string();
}

// The last complete sixel image of what is shown.
std::string lastSixel(const std::string& shown) {
    const std::size_t start = shown.rfind("\x1bP");
    const std::size_t end = shown.find("\x1b\\", start);
    if (start == std::string::npos || end == std::string::npos) {
        return {};
    }
    return shown.substr(start, end + 2 - start);
}

int nearestAdapterColour(const std::uint8_t* rgb) {
    int best = 0;
    int bestDistance = 1 << 30;
    for (std::size_t i = 0; i < machine::adapterColours.size(); ++i) {
        const std::uint32_t c = machine::adapterColours[i];
        const int dr = rgb[0] - static_cast<int>(c >> 16);
        const int dg = rgb[1] - static_cast<int>((c >> 8) & 0xff);
        const int db = rgb[2] - static_cast<int>(c & 0xff);
        const int d = dr * dr + dg * dg + db * db;
        if (d < bestDistance) {
            bestDistance = d;
            best = static_cast<int>(i);
        }
    }
    return best;
}

void expectGivenBack(const test::PseudoTerminal& terminal) {
    const termios after = terminal.modes();
    EXPECT_EQ(after.c_lflag, terminal.before().c_lflag);
    EXPECT_EQ(after.c_iflag, terminal.before().c_iflag);
    EXPECT_EQ(after.c_cc[VSUSP], terminal.before().c_cc[VSUSP]);
    const std::string& shown = terminal.shown();
    const std::size_t left = shown.rfind(leaveAlternateScreen);
    ASSERT_NE(left, std::string::npos) << "the alternate screen is left";
    EXPECT_NE(shown.rfind(showCursor), std::string::npos);
    EXPECT_EQ(shown.find("\x1b[?1049h", left), std::string::npos) << "and not entered again";
}

TEST(TerminalFrontEnd, SixelImageOfTheBoardIsTheHeadlessDumpAtItsWholeScale) {
    const test::TempFolder folder{"terminal-sixel"};
    const fs::path dir{folder.path()};
    const std::string dump = lastHeadlessDump(dir, boardKeys);
    machine::RgbImage expected;
    ASSERT_TRUE(test::readPng(dump + ".png", expected));

    // 1000 x 600 pixels, of which 580 rows above the last line: scale 2, 640 x 400.
    test::PseudoTerminal terminal(100, 30, 10, 20);
    // Asked, the terminal answers as xterm -ti vt340 does: sixel (4) among its attributes.
    terminal.start(dir, {"--terminal", "--mute", "--pace", "0", "--keys", "keys"});
    for (int waited = 0; waited < 5000 && terminal.shown().find("\x1b[c") == std::string::npos;
         waited += 10) {
        terminal.readFor(10);
    }
    terminal.type("\x1b[?63;1;2;4;6;9;15;22c");
    ASSERT_TRUE(terminal.skipToInput(1500));
    EXPECT_EQ(terminal.readFor(1000), "") << "nothing is sent while the program waits";
    test::writeFile(dir / "board.six", lastSixel(terminal.shown()));
    ASSERT_EQ(std::system(("sixel2png -i '" + (dir / "board.six").string() + "' -o '" +
                           (dir / "board.png").string() + "'")
                              .c_str()),
              0);
    machine::RgbImage shown;
    ASSERT_TRUE(test::readPng((dir / "board.png").string(), shown));
    constexpr int scale = 2;
    ASSERT_EQ(shown.width, expected.width * scale);
    // Padded with black rows to a whole band of six.
    ASSERT_EQ(shown.height, 402);
    int differing = 0;
    for (int y = 0; y < shown.height; ++y) {
        for (int x = 0; x < shown.width; ++x) {
            const std::uint8_t* got =
                &shown.rgb[static_cast<std::size_t>((y * shown.width + x) * 3)];
            const int colour = nearestAdapterColour(got);
            const int wanted = y < expected.height * scale
                                   ? nearestAdapterColour(&expected.rgb[static_cast<std::size_t>(
                                         ((y / scale) * expected.width + x / scale) * 3)])
                                   : 0;
            differing += colour != wanted ? 1 : 0;
        }
    }
    EXPECT_EQ(differing, 0);
    terminal.type("\x03");
    EXPECT_EQ(terminal.ended(), 130);
    expectGivenBack(terminal);
}

TEST(TerminalFrontEnd, TheTerminalIsGivenBackOnEveryWayOut) {
    const struct {
        const char* name;
        const char* keys; // typed at the first move; null: the signal is sent
        int signal;
        int status;
    } cases[] = {
        {"Ctrl+C", "\x03", 0, 130},
        {"Ctrl+Q", "\x11", 0, 0},
        {"SIGTERM", nullptr, SIGTERM, 143},
        {"SIGHUP", nullptr, SIGHUP, 129},
        {"a fatal signal", nullptr, SIGQUIT, 128 + SIGQUIT},
    };
    const test::TempFolder folder{"terminal-exits"};
    const fs::path dir{folder.path()};
    test::writeFile(dir / "keys", boardKeys);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::PseudoTerminal terminal(100, 30, 10, 20);
        terminal.start(dir, {"--terminal", "--terminal-graphics", "kitty", "--mute", "--pace", "0",
                             "--keys", "keys"});
        ASSERT_TRUE(terminal.skipToInput(1000));
        EXPECT_EQ(terminal.modes().c_lflag & (ECHO | ICANON), 0u);
        EXPECT_EQ(terminal.modes().c_iflag & IXON, 0u) << "flow control is off";
        if (c.keys != nullptr) {
            terminal.type(c.keys);
        } else {
            kill(terminal.pid(), c.signal);
        }
        EXPECT_EQ(terminal.ended(), c.status);
        expectGivenBack(terminal);
        EXPECT_NE(terminal.shown().rfind("\x1b_Ga=d"), std::string::npos)
            << "the images are removed";
    }
}

TEST(TerminalFrontEnd, MenuProgramGetsTheTerminalAsThePlayerHadIt) {
    const test::TempFolder folder{"terminal-menu"};
    const fs::path dir{folder.path()};
    // MENU.PGM tells by its status whether it got the terminal's echo, editing and flow control.
    test::writeFile(dir / "MENU.PGM", "#!/bin/sh\nmode=$(stty -a)\n"
                                      "case $mode in *' icanon '*) ;; *) exit 8;; esac\n"
                                      "case $mode in *' ixon '*' echo '*) exit 7;; esac\nexit 9\n");
    fs::permissions(dir / "MENU.PGM", fs::perms::owner_all);
    test::PseudoTerminal terminal(100, 30, 10, 20);
    // A game the computer wins, and no other.
    test::writeFile(dir / "keys", "Ann\nn\n2\n\n111\n211\n311\n121\n221\n421\nn\n");
    terminal.start(dir, {"--terminal", "--terminal-graphics", "symbols", "--mute", "--pace", "0",
                         "--keys", "keys"});
    terminal.skipToInput(1000);
    EXPECT_EQ(terminal.ended(), 7);
    expectGivenBack(terminal);
}

TEST(TerminalFrontEnd, WithoutATerminalOrWithHeadlessItIsRefusedInOneLine) {
    const test::TempFolder folder{"terminal-refused"};
    const fs::path dir{folder.path()};
    const test::RunResult none = test::runTtt3d(dir, "--terminal");
    EXPECT_EQ(none.status, 1);
    EXPECT_EQ(none.err, "ttt3d: standard input and output are no terminal to play on; try "
                        "--headless\n");
    const test::RunResult both = test::runTtt3d(dir, "--terminal --headless");
    EXPECT_EQ(both.status, 2);
    EXPECT_EQ(both.err, "ttt3d: --headless excludes --terminal (see ttt3d --help)\n");
}

TEST(TerminalFrontEnd, WithoutADisplayTheProgramPlaysInTheTerminal) {
    const test::TempFolder folder{"terminal-nodisplay"};
    const fs::path dir{folder.path()};
    test::PseudoTerminal terminal(80, 25, 8, 16);
    terminal.start(dir, {"--mute"}, {"DISPLAY", "WAYLAND_DISPLAY"});
    ASSERT_TRUE(terminal.skipToInput(1000));
    EXPECT_NE(terminal.shown().find("\x1b[?1049h"), std::string::npos);
    EXPECT_NE(terminal.shown().find("What is your name?"), std::string::npos);
    terminal.type("\x03");
    EXPECT_EQ(terminal.ended(), 130);
    expectGivenBack(terminal);
}

} // namespace
} // namespace ttt3d::terminal
