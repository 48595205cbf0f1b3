// A pseudo-terminal for the tests: ttt3d run on it as a player's shell starts it, in a session
// of its own whose controlling terminal is the slave side (so Ctrl+C is a signal), with the
// terminal's size in cells and pixels set, what it shows read from the master side; or its
// slave side taken over in the test's own process.
#pragma once

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <pty.h>
#include <string>
#include <string_view>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace ttt3d::test {

class PseudoTerminal {
public:
    // A terminal of `columns` x `rows` cells of `cellWidth` x `cellHeight` pixels.
    PseudoTerminal(int columns, int rows, int cellWidth, int cellHeight) {
        winsize size{};
        size.ws_col = static_cast<unsigned short>(columns);
        size.ws_row = static_cast<unsigned short>(rows);
        size.ws_xpixel = static_cast<unsigned short>(columns * cellWidth);
        size.ws_ypixel = static_cast<unsigned short>(rows * cellHeight);
        EXPECT_EQ(openpty(&master_, &slave_, nullptr, nullptr, &size), 0);
        EXPECT_EQ(tcgetattr(slave_, &before_), 0);
    }
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;
    ~PseudoTerminal() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        close(master_);
        close(slave_);
    }

    // The TERM that the next start gives the program; an xterm's unless told.
    void setTerm(std::string term) { term_ = std::move(term); }

    // Starts ttt3d with the arguments in `dir`, standard error into dir/stderr.txt (or onto
    // the terminal, as a shell leaves it, with `errorOnTerminal`); `unset` names environment
    // variables it starts without.
    void start(const std::filesystem::path& dir, const std::vector<std::string>& arguments,
               const std::vector<std::string>& unset = {}, bool errorOnTerminal = false) {
        pid_ = fork();
        if (pid_ != 0) {
            return;
        }
        std::vector<char*> argv{const_cast<char*>(TTT3D_BINARY)};
        for (const std::string& argument : arguments) {
            argv.push_back(const_cast<char*>(argument.c_str()));
        }
        argv.push_back(nullptr);
        // As a player's UTF-8 xterm starts it, whatever the tests' own environment holds.
        setenv("TERM", term_.c_str(), 1);
        setenv("LANG", "C.UTF-8", 1);
        unsetenv("LC_ALL");
        unsetenv("LC_CTYPE");
        for (const std::string& name : unset) {
            unsetenv(name.c_str());
        }
        const int error = open((dir / "stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (setsid() < 0 || ioctl(slave_, TIOCSCTTY, 0) != 0 || chdir(dir.c_str()) != 0 ||
            error < 0 || dup2(slave_, 0) < 0 || dup2(slave_, 1) < 0 ||
            dup2(errorOnTerminal ? slave_ : error, 2) < 0) {
            _exit(99);
        }
        close(master_);
        execv(argv[0], argv.data());
        _exit(98);
    }

    void type(std::string_view keys) {
        ASSERT_EQ(write(master_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
    }
    // Reads what the program shows until all it has shown ends with `tail`; false after 10 s.
    bool showsUntil(std::string_view tail) {
        for (int waited = 0; waited < 10'000 && !shown_.ends_with(tail); waited += 10) {
            readFor(10);
        }
        return shown_.ends_with(tail);
    }
    // The terminal goes away, as when its window is closed: the program's side hangs up.
    void closeMaster() {
        close(master_);
        master_ = -1;
    }
    // Forgets what the program has shown so far.
    void forgetShown() { shown_.clear(); }
    // Reads what the program shows for up to `ms` milliseconds; the bytes that came.
    std::string readFor(int ms) {
        std::string got;
        for (int waited = 0; waited < ms; waited += 10) {
            pollfd p{master_, POLLIN, 0};
            if (poll(&p, 1, 10) == 1) {
                char buffer[65536];
                const ssize_t n = read(master_, buffer, sizeof buffer);
                if (n > 0) {
                    got.append(buffer, static_cast<std::size_t>(n));
                }
            }
        }
        shown_ += got;
        return got;
    }
    // Skips ahead with Escape until the program waits for the terminal's keys (nothing shown
    // for `quietMs`) or has ended, or 60 s have passed; true when it waits or ended.
    bool skipToInput(int quietMs) {
        for (int waited = 0; waited < 60'000;) {
            siginfo_t info{};
            if (waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
                info.si_pid == pid_) {
                return true;
            }
            type("\x1b");
            int quiet = 0;
            while (quiet < quietMs && readFor(100).empty()) {
                quiet += 100;
            }
            if (quiet >= quietMs) {
                return true;
            }
            waited += 100 + quiet;
        }
        return false;
    }
    // The process's end: its exit status, or 128 + the signal that killed it; -1 after 10 s.
    // Without `reading` what it shows meanwhile is left unread, as by a terminal that reads no
    // more.
    int ended(bool reading = true) {
        int raw = 0;
        for (int waited = 0; waited < 10'000; waited += 10) {
            if (!reading) {
                usleep(10'000);
                if (waitpid(pid_, &raw, WNOHANG) == pid_) {
                    pid_ = -1;
                    return WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
                }
                continue;
            }
            readFor(0);
            if (waitpid(pid_, &raw, WNOHANG) == pid_) {
                pid_ = -1;
                readFor(50);
                return WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
            }
            readFor(10);
        }
        return -1;
    }
    // The bytes shown that wait to be read.
    int unread() const {
        int count = 0;
        ioctl(master_, FIONREAD, &count);
        return count;
    }
    // The file the program is given for the terminal is left non-blocking, as an earlier
    // program may leave it.
    void leaveNonBlocking() { fcntl(slave_, F_SETFL, fcntl(slave_, F_GETFL) | O_NONBLOCK); }
    // The terminal closes, as its window does: the program is hung up.
    void hangUp() {
        close(master_);
        master_ = -1;
    }
    // The processor time the program has taken, in seconds.
    double cpuSeconds() const {
        std::ifstream stat("/proc/" + std::to_string(pid_) + "/stat");
        std::string field;
        // The name (field 2) is "(ttt3d)", without blanks; user and system time are 14 and 15.
        long ticks = 0;
        for (int i = 1; i <= 15 && stat >> field; ++i) {
            if (i >= 14) {
                ticks += std::stol(field);
            }
        }
        return static_cast<double>(ticks) / static_cast<double>(sysconf(_SC_CLK_TCK));
    }
    termios modes() const {
        termios mode{};
        tcgetattr(slave_, &mode);
        return mode;
    }
    const termios& before() const { return before_; }
    // The settings are the player's again, as they were when the terminal was made.
    void expectAsBefore() const {
        const termios after = modes();
        EXPECT_EQ(after.c_lflag, before_.c_lflag);
        EXPECT_EQ(after.c_iflag, before_.c_iflag);
        EXPECT_EQ(after.c_cc[VSUSP], before_.c_cc[VSUSP]);
        EXPECT_EQ(after.c_cc[VMIN], before_.c_cc[VMIN]);
    }
    // The slave side, for a test that takes the terminal over itself.
    int slave() const { return slave_; }
    const std::string& shown() const { return shown_; }
    pid_t pid() const { return pid_; }

private:
    int master_ = -1;
    int slave_ = -1;
    termios before_{};
    pid_t pid_ = -1;
    std::string shown_;
    std::string term_ = "xterm-256color";
};

} // namespace ttt3d::test
