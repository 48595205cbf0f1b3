// A terminal (a pseudo-terminal here) taken over and given back: the settings each input asks
// for, the player's settings again on release and at the end, and a signal that kills the
// process giving the terminal's settings back before it dies, and before the screen's own
// give-back writes to it.
#include "frontend/system/TerminalRestore.h"

#include "frontend/system/FatalSignals.h"
#include "support/PseudoTerminal.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

namespace ttt3d::frontend {
namespace {

// Each test gets its own pseudo-terminal, whose starting settings stand for the player's, and
// hands its slave end to the code under test. A test takes the terminal over, reads the modes in
// force with now() and uses expectAsBefore() to check that the starting settings are back. The
// last test does this across a fork: the child dies by a signal, and the parent then examines the
// same terminal and what the child left in a pipe.
class TerminalRestore : public ::testing::Test {
protected:
    void SetUp() override {
        // Echo and flow control must be on at the start, or finding them off after a take-over
        // would prove nothing.
        ASSERT_NE(pty.before().c_lflag & ECHO, 0u);
        ASSERT_NE(pty.before().c_iflag & IXON, 0u);
    }
    termios now() const { return pty.modes(); }
    void expectAsBefore() const { pty.expectAsBefore(); }

    test::PseudoTerminal pty{80, 25, 8, 16};
    // Initialised from pty, so it must stay declared after it.
    const int slave = pty.slave();
};

TEST_F(TerminalRestore, EachInputTurnsOffItsKeysAndThePlayersSettingsComeBack) {
    const struct {
        TerminalInput input;
        const char* name;
        bool terminalKeysOff; // flow control and the literal next key
    } cases[] = {
        {TerminalInput::asTyped, "as typed", false},
        {TerminalInput::everyKey, "every key", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        {
            // The inner block ends this object's life before the last check. takeBack() has taken
            // the terminal again by then, so that check shows the destructor giving the settings
            // back without a release().
            frontend::TerminalRestore terminal;
            ASSERT_TRUE(terminal.takeOver(slave, c.input));
            EXPECT_TRUE(terminal.active());
            const termios played = now();
            EXPECT_EQ(played.c_lflag & (ECHO | ICANON), 0u);
            EXPECT_EQ((played.c_lflag & IEXTEN) == 0, c.terminalKeysOff);
            EXPECT_EQ((played.c_iflag & IXON) == 0, c.terminalKeysOff);
            EXPECT_NE(played.c_lflag & ISIG, 0u) << "Ctrl+C stays a signal";
            EXPECT_EQ(played.c_cc[VSUSP], _POSIX_VDISABLE) << "Ctrl+Z is off";
            EXPECT_EQ(played.c_cc[VQUIT], _POSIX_VDISABLE) << "Ctrl+\\ is a byte";
            EXPECT_EQ(played.c_cc[VMIN], 1);
            EXPECT_FALSE(terminal.takeOver(slave, c.input)) << "taken over already";

            terminal.release();
            expectAsBefore();
            EXPECT_TRUE(terminal.takeBack());
            EXPECT_EQ(now().c_lflag, played.c_lflag);
        }
        expectAsBefore();
    }
}

TEST_F(TerminalRestore, WhatIsNoTerminalIsLeftAlone) {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    // One descriptor is open but no terminal, the other is not open at all.
    for (const int fd : {ends[0], -1}) {
        frontend::TerminalRestore terminal;
        EXPECT_FALSE(terminal.takeOver(fd, TerminalInput::everyKey)) << fd;
        EXPECT_FALSE(terminal.active());
        EXPECT_FALSE(terminal.takeBack());
        terminal.release();
    }
    close(ends[0]);
    close(ends[1]);
}

TEST_F(TerminalRestore, TheSignalsHandlersOfBeforeComeBackAtTheEnd) {
    struct sigaction ignore {};
    // Ignoring differs from the default action, so merely resetting SIGQUIT to its default at the
    // end would fail the test.
    ignore.sa_handler = SIG_IGN;
    struct sigaction previous {};
    ASSERT_EQ(sigaction(SIGQUIT, &ignore, &previous), 0);
    {
        frontend::TerminalRestore terminal;
        ASSERT_TRUE(terminal.takeOver(slave, TerminalInput::asTyped));
        struct sigaction during {};
        sigaction(SIGQUIT, nullptr, &during);
        EXPECT_NE(during.sa_handler, SIG_IGN);
    }
    struct sigaction after {};
    // One call reads the handler the destructor left and puts back the one from before the test,
    // since handlers belong to the whole process.
    sigaction(SIGQUIT, &previous, &after);
    EXPECT_EQ(after.sa_handler, SIG_IGN);
}

// Where the screen's give-back writes what it sees: whether the terminal is still taken over.
int hookFd = -1;
int hookTerminal = -1;

// The hook takes no arguments, hence the globals above. It runs while a fatal signal is handled,
// where POSIX allows both tcgetattr and write. Echo still off is reported as 'y'.
void noteTerminalStillTakenOver() {
    termios mode{};
    const char seen = tcgetattr(hookTerminal, &mode) == 0 && (mode.c_lflag & ECHO) == 0 ? 'y' : 'n';
    [[maybe_unused]] const ssize_t wrote = write(hookFd, &seen, 1);
}

TEST_F(TerminalRestore, ASignalThatKillsTheProcessGivesTheTerminalBackBeforeItDies) {
    for (const int signal : {SIGQUIT, SIGABRT, SIGSEGV, SIGTRAP, SIGSYS}) {
        SCOPED_TRACE(signal);
        int ends[2];
        ASSERT_EQ(pipe(ends), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // The signal's end without a core file.
            const rlimit noCore{0, 0};
            setrlimit(RLIMIT_CORE, &noCore);
            hookFd = ends[1];
            hookTerminal = slave;
            frontend::TerminalRestore terminal;
            if (!terminal.takeOver(slave, TerminalInput::everyKey)) {
                _exit(99);
            }
            setFatalHook(FatalStep::terminalScreen, &noteTerminalStillTakenOver);
            // Should raise return, _exit skips the destructor, so the settings cannot come back
            // that way, and the parent sees an ordinary exit and fails at WIFSIGNALED.
            raise(signal);
            _exit(98);
        }
        // With the parent's write end closed, the read below meets the end of the pipe instead of
        // waiting for ever when the hook wrote nothing.
        close(ends[1]);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << status;
        EXPECT_EQ(WTERMSIG(status), signal) << "the signal's own end";
        char seen = 0;
        EXPECT_EQ(read(ends[0], &seen, 1), 1);
        EXPECT_EQ(seen, 'n') << "the settings are given back before the screen is written to";
        close(ends[0]);
        expectAsBefore();
    }
}

} // namespace
} // namespace ttt3d::frontend
