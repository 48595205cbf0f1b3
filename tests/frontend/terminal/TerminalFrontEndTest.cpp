// The terminal front end on a pseudo-terminal, as a player starts it: the board screen sent as
// sixel is the headless dump pixel for pixel, nothing is sent while the program waits, the
// terminal is given back on every way out, and the tones sound on the local sound device or
// else a beep rings the bell.
#include "machine/Beeper.h"
#include "machine/MusicLanguage.h"
#include "machine/ScreenImage.h"
#include "support/FileText.h"
#include "support/PngReader.h"
#include "support/PseudoTerminal.h"
#include "support/RunBinary.h"
#include "support/TempFolder.h"
#include "support/WavReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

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
    terminal.expectAsBefore();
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
        {"Ctrl+\\, as Ctrl+C", "\x1c", 0, 130},
        {"Ctrl+\\ in a paste", "\x1b[200~ab\x1c\x1b[201~", 0, 130},
        {"SIGUSR1", nullptr, SIGUSR1, 128 + SIGUSR1},
        {"SIGUSR2", nullptr, SIGUSR2, 128 + SIGUSR2},
        {"SIGALRM", nullptr, SIGALRM, 128 + SIGALRM},
        {"SIGTRAP", nullptr, SIGTRAP, 128 + SIGTRAP},
        {"SIGXCPU", nullptr, SIGXCPU, 128 + SIGXCPU},
        {"SIGSYS", nullptr, SIGSYS, 128 + SIGSYS},
        {"SIGVTALRM", nullptr, SIGVTALRM, 128 + SIGVTALRM},
        {"SIGPROF", nullptr, SIGPROF, 128 + SIGPROF},
        {"SIGPWR", nullptr, SIGPWR, 128 + SIGPWR},
        {"SIGIO", nullptr, SIGIO, 128 + SIGIO},
        {"SIGSTKFLT", nullptr, SIGSTKFLT, 128 + SIGSTKFLT},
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

// The terminal's hang-up reaches the program twice, as SIGHUP and as the end of its input:
// whichever comes first, the run ends as the hang-up does.
TEST(TerminalFrontEnd, AClosedTerminalEndsTheRunAsAHangUp) {
    const test::TempFolder folder{"terminal-hangup"};
    const fs::path dir{folder.path()};
    test::writeFile(dir / "keys", boardKeys);
    for (int run = 0; run < 6; ++run) {
        SCOPED_TRACE(run);
        test::PseudoTerminal terminal(100, 30, 10, 20);
        terminal.start(dir, {"--terminal", "--terminal-graphics", "symbols", "--mute", "--pace",
                             "0", "--keys", "keys"});
        ASSERT_TRUE(terminal.skipToInput(500));
        terminal.hangUp();
        EXPECT_EQ(terminal.ended(), 128 + SIGHUP);
        EXPECT_EQ(test::readFile(dir / "stderr.txt"), "");
    }
}

// A paste is taken as fast as it comes, not a frame a key, and what is typed after it waits
// in the type-ahead behind it.
TEST(TerminalFrontEnd, APasteCostsNoMoreThanTypingAndAKeyAfterItIsKept) {
    const test::TempFolder folder{"terminal-paste"};
    const fs::path dir{folder.path()};
    test::PseudoTerminal terminal(100, 30, 10, 20);
    terminal.start(dir, {"--terminal", "--terminal-graphics", "symbols", "--mute", "--pace", "0"});
    ASSERT_TRUE(terminal.skipToInput(1000));
    ASSERT_NE(terminal.shown().find("What is your name?"), std::string::npos);
    // 200 keys that leave the line as it was, then the name typed.
    std::string paste = "\x1b[200~";
    for (int i = 0; i < 100; ++i) {
        paste += "a\x7f";
    }
    paste += "\x1b[201~Ann\r";
    const double before = terminal.cpuSeconds();
    terminal.type(paste);
    for (int waited = 0;
         waited < 10'000 && terminal.shown().find("Do you need instructions") == std::string::npos;
         waited += 100) {
        terminal.readFor(100);
    }
    EXPECT_NE(terminal.shown().find("Do you need instructions"), std::string::npos)
        << "the Enter after the paste is taken";
    EXPECT_LT(terminal.cpuSeconds() - before, 1.0);
    terminal.type("\x03");
    EXPECT_EQ(terminal.ended(), 130);
}

// However fast the terminal is resized, the screen is drawn anew at most at the frame rate.
TEST(TerminalFrontEnd, ResizesAreDrawnAtTheFrameRate) {
    const test::TempFolder folder{"terminal-resizes"};
    const fs::path dir{folder.path()};
    test::PseudoTerminal terminal(100, 30, 10, 20);
    terminal.start(dir, {"--terminal", "--terminal-graphics", "symbols", "--mute", "--pace", "0"});
    ASSERT_TRUE(terminal.skipToInput(1000));
    constexpr const char* clearScreen = "\x1b[2J";
    const std::size_t from = terminal.shown().size();
    const auto start = std::chrono::steady_clock::now();
    for (int step = 0; step < 100; ++step) {
        for (int i = 0; i < 5; ++i) {
            kill(terminal.pid(), SIGWINCH);
        }
        terminal.readFor(10);
    }
    terminal.readFor(200);
    const double elapsedMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    const std::string shown = terminal.shown().substr(from);
    std::size_t redraws = 0;
    for (std::size_t at = shown.find(clearScreen); at != std::string::npos;
         at = shown.find(clearScreen, at + 1)) {
        ++redraws;
    }
    EXPECT_GT(redraws, 0u);
    EXPECT_LE(static_cast<double>(redraws), elapsedMs / (1000.0 / 60) + 2) << elapsedMs << " ms";
    terminal.type("\x03");
    EXPECT_EQ(terminal.ended(), 130);
}

// A terminal that reads no more of what the game shows, its file left non-blocking by an
// earlier program or not, neither spins nor holds a stop or a crash: the run ends, the
// terminal's settings given back.
TEST(TerminalFrontEnd, ATerminalThatReadsNoMoreHoldsNoStop) {
    const struct {
        const char* name;
        bool nonBlocking;
        int signal;
    } cases[] = {
        {"SIGTERM", false, SIGTERM},
        {"SIGTERM, non-blocking", true, SIGTERM},
        {"SIGINT", false, SIGINT},
        {"a fault", false, SIGSEGV},
    };
    const test::TempFolder folder{"terminal-unread"};
    const fs::path dir{folder.path()};
    test::writeFile(dir / "keys", boardKeys);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::PseudoTerminal terminal(100, 30, 10, 20);
        if (c.nonBlocking) {
            terminal.leaveNonBlocking();
        }
        // The boards' kitty images fill what the terminal holds at once.
        terminal.start(dir, {"--terminal", "--terminal-graphics", "kitty", "--mute", "--pace", "0",
                             "--keys", "keys"});
        int unread = -1;
        for (int waited = 0; waited < 10'000 && terminal.unread() != unread; waited += 300) {
            unread = terminal.unread();
            usleep(300'000);
        }
        EXPECT_GT(unread, 1000) << "the terminal holds what it was not read";
        const double before = terminal.cpuSeconds();
        usleep(500'000);
        EXPECT_LT(terminal.cpuSeconds() - before, 0.25) << "no spinning";
        kill(terminal.pid(), c.signal);
        EXPECT_EQ(terminal.ended(false), 128 + c.signal);
        EXPECT_EQ(terminal.modes().c_lflag, terminal.before().c_lflag);
    }
}

// A file that fails during the game is said on the alternate screen, which the next frame
// clears: the line is said again once the terminal is given back.
TEST(TerminalFrontEnd, AWriteFailureIsSaidAgainOnceTheTerminalIsGivenBack) {
    const test::TempFolder folder{"terminal-failure"};
    const fs::path dir{folder.path()};
    test::writeFile(dir / "keys", boardKeys);
    test::PseudoTerminal terminal(100, 30, 10, 20);
    terminal.start(dir,
                   {"--terminal", "--terminal-graphics", "symbols", "--mute", "--pace", "0",
                    "--keys", "keys", "--audio-out", "/dev/full"},
                   {}, true);
    ASSERT_TRUE(terminal.skipToInput(1000));
    terminal.type("\x03");
    EXPECT_EQ(terminal.ended(), 130);
    expectGivenBack(terminal);
    const std::string& shown = terminal.shown();
    const std::string given = shown.substr(shown.rfind(leaveAlternateScreen));
    EXPECT_NE(given.find("ttt3d: cannot write the recording /dev/full: No space left on device"),
              std::string::npos)
        << given;
}
TEST(TerminalFrontEnd, SizesNoRealTerminalHasArePlayedOnAndGivenBack) {
    const struct {
        const char* name;
        int columns, rows, cellWidth, cellHeight; // as the terminal's size says
        const char* graphics;
        const char* cellAnswer; // to the cell size's query; null: none
    } cases[] = {
        {"a cell of 2000 x 2000 pixels answered", 100, 30, 0, 0, "sixel", "\x1b[6;2000;2000t"},
        {"a cell size that overflows an int", 100, 30, 0, 0, "sixel",
         "\x1b[6;99999999999999999999;99999999999999999999t"},
        {"a cell of 600 x 1250 pixels", 80, 25, 600, 1250, "sixel", nullptr},
        {"a cell of 600 x 1250 pixels, kitty", 80, 25, 600, 1250, "kitty", nullptr},
        {"10000 x 10000 cells", 10000, 10000, 0, 0, "symbols", nullptr},
    };
    const test::TempFolder folder{"terminal-unreal"};
    const fs::path dir{folder.path()};
    test::writeFile(dir / "keys", boardKeys);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::PseudoTerminal terminal(c.columns, c.rows, c.cellWidth, c.cellHeight);
        terminal.start(dir, {"--terminal", "--terminal-graphics", c.graphics, "--mute", "--pace",
                             "0", "--keys", "keys"});
        for (int waited = 0; waited < 5000 && terminal.shown().find("\x1b[c") == std::string::npos;
             waited += 10) {
            terminal.readFor(10);
        }
        terminal.type(std::string(c.cellAnswer != nullptr ? c.cellAnswer : "") +
                      "\x1b[?63;1;2;4;6;9;15;22c");
        ASSERT_TRUE(terminal.skipToInput(1500));
        terminal.type("\x03");
        EXPECT_EQ(terminal.ended(), 130);
        expectGivenBack(terminal);
    }
}

TEST(TerminalFrontEnd, AnswersThatComeAfterTheProbeTypeNothing) {
    const test::TempFolder folder{"terminal-late-answers"};
    const fs::path dir{folder.path()};
    test::PseudoTerminal terminal(100, 30, 10, 20);
    terminal.start(dir, {"--terminal", "--mute", "--pace", "0", "--record", "keys"});
    // The probe goes unanswered; the answers come once the game asks for the name.
    ASSERT_TRUE(terminal.skipToInput(1500));
    terminal.type("\x1b_Gi=31;OK\x1b\\\x1bP>|xterm(388)\x1b\\\x1b]11;rgb:0/0/0\x07"
                  "\x1b[6;20;10t\x1b[?63;4cAnn\r");
    terminal.readFor(500);
    terminal.type("\x11");
    EXPECT_EQ(terminal.ended(), 0);
    EXPECT_EQ(test::readFile(dir / "keys"), "Ann\n");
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

// An environment variable set for what the test starts, and given back after.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        setenv(name, value, 1);
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;
    ~ScopedVariable() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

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

// A dumb terminal (an editor's shell buffer) is not taken over: without a display the game
// plays there as a headless run does, and --terminal says why it cannot.
TEST(TerminalFrontEnd, ADumbTerminalIsNotTakenOver) {
    const test::TempFolder folder{"terminal-dumb"};
    const fs::path dir{folder.path()};
    test::PseudoTerminal headless(80, 25, 8, 16);
    headless.setTerm("dumb");
    headless.start(dir, {"--mute"}, {"DISPLAY", "WAYLAND_DISPLAY"});
    ASSERT_TRUE(headless.skipToInput(1000));
    EXPECT_EQ(headless.shown().find("\x1b[?1049h"), std::string::npos);
    EXPECT_NE(headless.shown().find("What is your name?"), std::string::npos);
    headless.type("\x03");
    EXPECT_EQ(headless.ended(), 130);
    test::PseudoTerminal refused(80, 25, 8, 16);
    refused.setTerm("dumb");
    refused.start(dir, {"--terminal", "--mute"});
    EXPECT_EQ(refused.ended(), 1);
    EXPECT_EQ(test::readFile(dir / "stderr.txt"),
              "ttt3d: this terminal (TERM is dumb or unset) cannot place its cursor to draw the "
              "screen; try --headless\n");
    EXPECT_EQ(refused.shown().find("\x1b["), std::string::npos);
}

// The sounding tones SDL's disk driver wrote: signed 16-bit mono samples at 48 kHz, as the
// speaker opens the device.
std::vector<test::ToneSpan> diskTones(const fs::path& file) {
    const std::string bytes = test::readFile(file);
    test::WavData data;
    data.sampleRate = 48000;
    data.channels = 1;
    data.bits = 16;
    data.samples.resize(bytes.size() / sizeof(std::int16_t));
    if (!data.samples.empty()) {
        std::memcpy(data.samples.data(), bytes.data(), data.samples.size() * sizeof(std::int16_t));
    }
    std::vector<test::ToneSpan> tones;
    for (const test::ToneSpan& span : test::findTones(data)) {
        if (span.hertz > 0) {
            tones.push_back(span);
        }
    }
    return tones;
}

// The game on a local terminal, where SDL's disk driver stands for the sound device.
class LocalSound {
public:
    LocalSound() : dir_(folder_.path()), audio_(dir_ / "audio.raw") {}
    const fs::path& dir() const { return dir_; }
    const fs::path& audio() const { return audio_; }

private:
    test::TempFolder folder_{"terminal-sound"};
    fs::path dir_;
    fs::path audio_;
    ScopedVariable driver_{"SDL_AUDIODRIVER", "disk"};
    ScopedVariable file_{"SDL_DISKAUDIOFILE", audio_.c_str()};
};

// What the running program maps, as the system lists it.
std::string mapsOf(pid_t pid) {
    return test::readFile("/proc/" + std::to_string(pid) + "/maps");
}

// Locally the title's tune sounds on the device from its first note, and so does a beep (the
// bell stays still); at a prompt the stream stops, so that the device is sent nothing more.
// The speaker is a module of its own: SDL's audio is mapped, none of the window's code.
TEST(TerminalFrontEnd, OnALocalTerminalTheTunesAndBeepsSoundOnTheDevice) {
    const LocalSound sound;
    test::PseudoTerminal terminal(100, 30, 10, 20);
    terminal.start(sound.dir(), {"--terminal", "--terminal-graphics", "symbols", "--pace", "0"},
                   {"SSH_CONNECTION", "SSH_TTY"});
    // The tune opens O3 C D E F, each note sounding seven eighths of its length.
    constexpr int semitones[] = {36, 38, 40, 41};
    constexpr double sounding = 240.0 / (128 * 12) * 7 / 8;
    std::vector<test::ToneSpan> tones;
    for (int waited = 0; waited < 20'000 && tones.size() <= std::size(semitones); waited += 200) {
        terminal.readFor(200);
        tones = diskTones(sound.audio());
    }
    ASSERT_GT(tones.size(), std::size(semitones));
    for (std::size_t i = 0; i < std::size(semitones); ++i) {
        const double hertz = machine::noteHertz(semitones[i]);
        EXPECT_NEAR(tones[i].hertz, hertz, hertz * 0.01) << i;
        EXPECT_NEAR(tones[i].length, sounding, 0.002) << i;
    }

    // To the beep of "Hit [ENTER] to start", which no Escape cuts short.
    for (const char* answer : {"Ann\n", "n\n", "1\n"}) {
        ASSERT_TRUE(terminal.skipToInput(1000));
        terminal.type(answer);
    }
    for (int waited = 0;
         waited < 10'000 && terminal.shown().find("Hit [ENTER] to start") == std::string::npos;
         waited += 100) {
        terminal.readFor(100);
    }
    ASSERT_NE(terminal.shown().find("Hit [ENTER] to start"), std::string::npos);
    const std::string maps = mapsOf(terminal.pid());
    EXPECT_NE(maps.find("ttt3d-speaker"), std::string::npos) << maps;
    EXPECT_NE(maps.find("libSDL2"), std::string::npos) << maps;
    EXPECT_EQ(maps.find("ttt3d-window"), std::string::npos) << maps;
    terminal.readFor(1000);
    tones = diskTones(sound.audio());
    ASSERT_FALSE(tones.empty());
    EXPECT_NEAR(tones.back().hertz, machine::beepHertz, machine::beepHertz * 0.01);
    EXPECT_NEAR(tones.back().length, static_cast<double>(machine::beepLength) / 1e6, 0.002);
    EXPECT_EQ(terminal.shown().find('\a'), std::string::npos) << "the bell stays still";

    // The stream runs on for a while after the beep, then stops.
    terminal.readFor(3000);
    const std::uintmax_t written = fs::file_size(sound.audio());
    terminal.readFor(1000);
    EXPECT_EQ(fs::file_size(sound.audio()), written) << "the stream stopped at the prompt";

    terminal.type("\x03");
    EXPECT_EQ(terminal.ended(), 130);
    expectGivenBack(terminal);
    EXPECT_EQ(test::readFile(sound.dir() / "stderr.txt"), "");
}

constexpr int readStepMs = 100;
constexpr int bellWaitMs = 10'000;

// Reads until the program has shown nothing for a second (it waits for a key), 30 s at most.
void waitForQuiet(test::PseudoTerminal& terminal) {
    constexpr int quietMs = 1000;
    constexpr int mostMs = 30'000;
    int quiet = 0;
    for (int waited = 0; quiet < quietMs && waited < mostMs; waited += readStepMs) {
        quiet = terminal.readFor(readStepMs).empty() ? quiet + readStepMs : 0;
    }
}

// Over SSH, muted, or where no device opens, no device is used and the beep before the first
// board rings the terminal's bell; only a device that would not open is told, in one line.
TEST(TerminalFrontEnd, OverSshMutedOrWithoutADeviceABeepRingsTheBell) {
    const struct {
        const char* name;
        const char* variable; // set for the run, null: none
        const char* value;
        const char* option;  // null: none
        const char* warning; // what standard error says
    } cases[] = {
        {"SSH_CONNECTION", "SSH_CONNECTION", "192.0.2.1 50000 192.0.2.2 22", nullptr, ""},
        {"SSH_TTY", "SSH_TTY", "/dev/pts/9", nullptr, ""},
        {"--mute", nullptr, nullptr, "--mute", ""},
        {"no device", "SDL_AUDIODRIVER", "no-such-driver", nullptr,
         "ttt3d: no sound device (Audio target 'no-such-driver' not available); a beep rings "
         "the terminal's bell\n"},
    };
    const LocalSound sound;
    test::writeFile(sound.dir() / "keys", "Ann\nn\n1\n");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<ScopedVariable> variable;
        if (c.variable != nullptr) {
            variable.emplace(c.variable, c.value);
        }
        std::vector<std::string> arguments = {
            "--terminal", "--terminal-graphics", "symbols", "--pace", "0", "--keys", "keys"};
        if (c.option != nullptr) {
            arguments.emplace_back(c.option);
        }
        std::vector<std::string> unset;
        for (const char* name : {"SSH_CONNECTION", "SSH_TTY"}) {
            if (c.variable == nullptr || std::strcmp(c.variable, name) != 0) {
                unset.emplace_back(name);
            }
        }
        test::PseudoTerminal terminal(100, 30, 10, 20);
        terminal.start(sound.dir(), arguments, unset);
        ASSERT_TRUE(terminal.skipToInput(1000));
        EXPECT_NE(terminal.shown().find("Hit [ENTER] to start"), std::string::npos);
        // The Escapes that skip the title may skip that question's beep too: a refused move,
        // beeped once its line is typed, rings for certain.
        terminal.type("\r");
        waitForQuiet(terminal);
        const auto bells = std::ranges::count(terminal.shown(), '\a');
        terminal.type("999\r");
        for (int waited = 0;
             waited < bellWaitMs && std::ranges::count(terminal.shown(), '\a') == bells;
             waited += readStepMs) {
            terminal.readFor(readStepMs);
        }
        EXPECT_GT(std::ranges::count(terminal.shown(), '\a'), bells) << "the bell rang";
        EXPECT_FALSE(fs::exists(sound.audio())) << "no device was opened";
        if (c.warning[0] == '\0') {
            const std::string maps = mapsOf(terminal.pid());
            EXPECT_EQ(maps.find("libSDL2"), std::string::npos) << "no sound library:\n" << maps;
        }
        terminal.type("\x03");
        EXPECT_EQ(terminal.ended(), 130);
        expectGivenBack(terminal);
        EXPECT_EQ(test::readFile(sound.dir() / "stderr.txt"), c.warning);
    }
}

} // namespace
} // namespace ttt3d::terminal
