// Headless play on a terminal (a pseudo-terminal here): keys reach the game one by one and
// show once, each question stands before its answer, and the terminal is put back however
// the run ends.
#include "support/RunBinary.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <termios.h>

#include <string>
#include <string_view>

namespace ttt3d::headless {
namespace {

namespace fs = std::filesystem;

class TerminalPlay : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
        ASSERT_EQ(tcgetattr(slave, &before), 0);
        ASSERT_NE(before.c_lflag & ECHO, 0u);
        ASSERT_NE(before.c_lflag & ICANON, 0u);
    }
    void TearDown() override {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        close(master);
        close(slave);
    }

    // ttt3d --headless in a session of its own whose controlling terminal is the slave side,
    // as a shell on a terminal starts it (so Ctrl+C is a signal).
    void start() {
        pid = fork();
        if (pid != 0) {
            return;
        }
        const int error = open((dir / "stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (setsid() < 0 || ioctl(slave, TIOCSCTTY, 0) != 0 || chdir(dir.c_str()) != 0 ||
            error < 0 || dup2(slave, 0) < 0 || dup2(slave, 1) < 0 || dup2(error, 2) < 0) {
            _exit(99);
        }
        close(master);
        execl(TTT3D_BINARY, TTT3D_BINARY, "--headless", static_cast<char*>(nullptr));
        _exit(98);
    }
    void type(std::string_view keys) {
        ASSERT_EQ(write(master, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
    }
    // Reads what the program shows until it ends with `tail`; false after 10 s without.
    bool showsUntil(std::string_view tail) {
        for (int waited = 0; waited < 10'000 && !shown.ends_with(tail); waited += 10) {
            pollfd p{master, POLLIN, 0};
            if (poll(&p, 1, 10) == 1) {
                char buffer[4096];
                const ssize_t got = read(master, buffer, sizeof buffer);
                if (got > 0) {
                    shown.append(buffer, static_cast<std::size_t>(got));
                }
            }
        }
        return shown.ends_with(tail);
    }
    // The process's end: its exit status, or 128 + the signal that killed it.
    int ended() {
        int raw = 0;
        for (int waited = 0; waited < 10'000; waited += 10) {
            if (waitpid(pid, &raw, WNOHANG) == pid) {
                pid = -1;
                return WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
            }
            usleep(10'000);
        }
        return -1;
    }
    termios now() const {
        termios mode{};
        tcgetattr(slave, &mode);
        return mode;
    }
    void expectPutBack() const {
        const termios after = now();
        EXPECT_EQ(after.c_lflag, before.c_lflag);
        EXPECT_EQ(after.c_cc[VSUSP], before.c_cc[VSUSP]);
        EXPECT_EQ(after.c_cc[VMIN], before.c_cc[VMIN]);
    }

    int master = -1;
    int slave = -1;
    termios before{};
    const test::TempFolder folder{"terminal"};
    const fs::path dir{folder.path()};
    pid_t pid = -1;
    std::string shown;
};

TEST_F(TerminalPlay, EachKeyShowsOnceAsTypedAndEachQuestionBeforeItsAnswer) {
    start();
    // Asked before anything is typed.
    ASSERT_TRUE(showsUntil("What is your name?")) << shown;
    EXPECT_EQ(now().c_lflag & (ECHO | ICANON), 0u) << "the terminal's echo and editing are off";
    // Each key shows as it is typed, before Enter; Backspace takes the character off the line.
    type("Anx");
    ASSERT_TRUE(showsUntil("What is your name? Anx")) << shown;
    type("\x7f");
    ASSERT_TRUE(showsUntil("\b \b")) << shown;
    type("n\r");
    ASSERT_TRUE(showsUntil("Do you need instructions Ann\r\n?")) << shown;
    EXPECT_NE(shown.find("What is your name? Anx\b \bn\r\n"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("Ann\r\nAnn"), std::string::npos) << "shown once";
    type("\x04");
    EXPECT_EQ(ended(), 3) << "Ctrl+D ends the keys";
    expectPutBack();
}

// Ctrl+B asks for the readout, which stands on its own line; the question it breaks is asked
// again after it, with the keys typed so far.
TEST_F(TerminalPlay, CtrlBReadsOutThePositionAndTheQuestionStandsAgain) {
    start();
    ASSERT_TRUE(showsUntil("What is your name?")) << shown;
    type("An\x02");
    ASSERT_TRUE(showsUntil("What is your name? An\r\nPosition: empty\r\nWhat is your name? An"))
        << shown;
    type("n\r");
    ASSERT_TRUE(showsUntil("Do you need instructions Ann\r\n?")) << shown;
    type("\x04");
    EXPECT_EQ(ended(), 3);
    expectPutBack();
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
        shown.clear();
        start();
        ASSERT_TRUE(showsUntil("What is your name?")) << shown;
        type(std::string("Al") + c.keys);
        if (c.pauseMs > 0) {
            usleep(static_cast<useconds_t>(c.pauseMs) * 1000);
            type("[D");
        }
        type("\r");
        const std::string name = c.pauseMs > 0 ? "Al[D" : "Al";
        ASSERT_TRUE(showsUntil("Do you need instructions " + name + "\r\n?")) << shown;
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
        ASSERT_EQ(tcsetattr(slave, TCSANOW, &before), 0);
        shown.clear();
        start();
        ASSERT_TRUE(showsUntil("What is your name?")) << shown;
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
                << shown;
        } else if (c.signal == 0) {
            type(c.keys);
        } else {
            kill(pid, c.signal);
        }
        EXPECT_EQ(ended(), c.status);
        expectPutBack();
        fs::remove(dir / "MENU.PGM");
    }
}

// The terminal's hang-up reaches the run twice, as SIGHUP and as the end of its keys: whichever
// comes first, the run ends as the hang-up does.
TEST_F(TerminalPlay, AClosedTerminalEndsTheRunAsAHangUp) {
    for (int run = 0; run < 6; ++run) {
        SCOPED_TRACE(run);
        if (master < 0) {
            close(slave);
            ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
        }
        shown.clear();
        start();
        ASSERT_TRUE(showsUntil("What is your name?")) << shown;
        close(master);
        master = -1;
        EXPECT_EQ(ended(), 128 + SIGHUP);
        EXPECT_EQ(test::readFile(dir / "stderr.txt"), "");
    }
}

} // namespace
} // namespace ttt3d::headless
