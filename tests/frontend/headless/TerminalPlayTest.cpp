// Headless play on a terminal (a pseudo-terminal here): keys reach the game one by one and
// show once, each question stands before its answer, and the terminal is put back however
// the run ends.
#include "support/PseudoTerminal.h"
#include "support/RunBinary.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <termios.h>

#include <memory>
#include <string>
#include <string_view>

namespace ttt3d::headless {
namespace {

namespace fs = std::filesystem;

class TerminalPlay : public ::testing::Test {
protected:
    // ttt3d --headless on a terminal of its own, its echo and line editing on as a shell has
    // them.
    void start() {
        terminal = std::make_unique<test::PseudoTerminal>(80, 25, 8, 16);
        ASSERT_NE(terminal->before().c_lflag & ECHO, 0u);
        ASSERT_NE(terminal->before().c_lflag & ICANON, 0u);
        terminal->start(dir, {"--headless"});
    }
    void type(std::string_view keys) { terminal->type(keys); }
    bool showsUntil(std::string_view tail) { return terminal->showsUntil(tail); }
    const std::string& shown() const { return terminal->shown(); }
    int ended() { return terminal->ended(); }
    termios now() const { return terminal->modes(); }

    const test::TempFolder folder{"terminal"};
    const fs::path dir{folder.path()};
    std::unique_ptr<test::PseudoTerminal> terminal;
};

TEST_F(TerminalPlay, EachKeyShowsOnceAsTypedAndEachQuestionBeforeItsAnswer) {
    start();
    // Asked before anything is typed.
    ASSERT_TRUE(showsUntil("What is your name?")) << shown();
    EXPECT_EQ(now().c_lflag & (ECHO | ICANON), 0u) << "the terminal's echo and editing are off";
    // Each key shows as it is typed, before Enter; Backspace takes the character off the line.
    type("Anx");
    ASSERT_TRUE(showsUntil("What is your name? Anx")) << shown();
    type("\x7f");
    ASSERT_TRUE(showsUntil("\b \b")) << shown();
    type("n\r");
    ASSERT_TRUE(showsUntil("Do you need instructions Ann\r\n?")) << shown();
    EXPECT_NE(shown().find("What is your name? Anx\b \bn\r\n"), std::string::npos) << shown();
    EXPECT_EQ(shown().find("Ann\r\nAnn"), std::string::npos) << "shown once";
    type("\x04");
    EXPECT_EQ(ended(), 3) << "Ctrl+D ends the keys";
    terminal->expectAsBefore();
}

// Ctrl+B asks for the readout, which stands on its own line; the question it breaks is asked
// again after it, with the keys typed so far.
TEST_F(TerminalPlay, CtrlBReadsOutThePositionAndTheQuestionStandsAgain) {
    start();
    ASSERT_TRUE(showsUntil("What is your name?")) << shown();
    type("An\x02");
    ASSERT_TRUE(showsUntil("What is your name? An\r\nPosition: empty\r\nWhat is your name? An"))
        << shown();
    type("n\r");
    ASSERT_TRUE(showsUntil("Do you need instructions Ann\r\n?")) << shown();
    type("\x04");
    EXPECT_EQ(ended(), 3);
    terminal->expectAsBefore();
}

TEST_F(TerminalPlay, KeysSentAsEscapeSequencesTypeNothing) {
    const struct {
        const char* name;
        const char* keys; // typed between "Al" and Enter at the name question
        int pauseMs;      // before the rest of the keys, after the first
    } cases[] = {
        {"Left, Up, Delete, Home, F5", "\x1b[D\x1b[A\x1b[3~\x1bOH\x1b[15~", 0},
        {"application cursor keys and F1", "\x1bOD\x1bOP", 0},
        {"Ctrl+Left, Shift+F3", "\x1b[1;5D\x1b[1;2R", 0},
        {"the Linux console's F2", "\x1b[[B", 0},
        {"a pasted name's marks", "\x1b[200~\x1b[201~", 0},
        // Told apart by the wait: the bytes after it are typed.
        {"a lone Escape", "\x1b", 300},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        ASSERT_TRUE(showsUntil("What is your name?")) << shown();
        type(std::string("Al") + c.keys);
        if (c.pauseMs > 0) {
            usleep(static_cast<useconds_t>(c.pauseMs) * 1000);
            type("[D");
        }
        type("\r");
        const std::string name = c.pauseMs > 0 ? "Al[D" : "Al";
        ASSERT_TRUE(showsUntil("Do you need instructions " + name + "\r\n?")) << shown();
        type("\x04");
        EXPECT_EQ(ended(), 3);
    }
}

TEST_F(TerminalPlay, TheTerminalIsPutBackOnEveryWayOut) {
    const struct {
        const char* name;
        const char* keys; // typed at the name question; empty: the signal is sent
        int signal;
        int status;
    } cases[] = {
        {"the end", nullptr, 0, 0},
        // MENU.PGM tells by its status whether it got the terminal as it was: echo, editing.
        {"MENU.PGM", nullptr, 0, 7},
        {"keys running out", "\x04", 0, 3},
        {"Ctrl+C", "\x03", 0, 130},
        {"Ctrl+\\, as Ctrl+C", "ab\x1c", 0, 130},
        {"SIGTERM", "", SIGTERM, 143},
        {"SIGUSR1", "", SIGUSR1, 128 + SIGUSR1},
        {"SIGHUP", "", SIGHUP, 129},
        {"a fatal signal", "", SIGQUIT, 128 + SIGQUIT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        ASSERT_TRUE(showsUntil("What is your name?")) << shown();
        const bool menu = c.status == 7;
        if (menu) {
            test::writeFile(dir / "MENU.PGM", "#!/bin/sh\nmode=$(stty -a)\n"
                                              "case $mode in *' icanon '*' echo '*) exit 7;; "
                                              "esac\nexit 8\n");
            fs::permissions(dir / "MENU.PGM", fs::perms::owner_all);
        }
        if (c.keys == nullptr) {
            // Three whole games and the farewell; without MENU.PGM the advice ends the run.
            type(test::readFile(test::threeGamesKeys));
            EXPECT_TRUE(showsUntil(menu ? "See you soon!\r\n" : "Please double check it.\r\n"))
                << shown();
        } else if (c.signal == 0) {
            type(c.keys);
        } else {
            kill(terminal->pid(), c.signal);
        }
        EXPECT_EQ(ended(), c.status);
        terminal->expectAsBefore();
        fs::remove(dir / "MENU.PGM");
    }
}

// The terminal's hang-up reaches the run twice, as SIGHUP and as the end of its keys: whichever
// comes first, the run ends as the hang-up does.
TEST_F(TerminalPlay, AClosedTerminalEndsTheRunAsAHangUp) {
    for (int run = 0; run < 6; ++run) {
        SCOPED_TRACE(run);
        start();
        ASSERT_TRUE(showsUntil("What is your name?")) << shown();
        terminal->closeMaster();
        EXPECT_EQ(ended(), 128 + SIGHUP);
        EXPECT_EQ(test::readFile(dir / "stderr.txt"), "");
    }
}

} // namespace
} // namespace ttt3d::headless
