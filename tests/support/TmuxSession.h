// A program in a tmux session of its own (its own server, no configuration): a terminal that
// draws what the program sends, whose cells a test reads back with capture-pane.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <unistd.h>

namespace ttt3d::test {

class TmuxSession {
public:
    // Starts `command` (for the shell) in a window of columns x rows.
    TmuxSession(const std::string& name, const std::string& command, int columns, int rows)
        // A server of its own each time: one just killed may still hold a socket of the same
        // name while the next session of a table starts.
        : socket_("ttt3d-" + name + "-" + std::to_string(getpid()) + "-" +
                  std::to_string(sessionsStarted()++)) {
        EXPECT_EQ(tmux("-f /dev/null new-session -d -x " + std::to_string(columns) + " -y " +
                       std::to_string(rows) + " '" + utf8 + command + "; sleep 600'"),
                  0);
    }
    TmuxSession(const TmuxSession&) = delete;
    TmuxSession& operator=(const TmuxSession&) = delete;
    ~TmuxSession() { tmux("kill-server"); }

    // tmux's keys, as send-keys names them.
    void keys(const std::string& keys) { tmux("send-keys " + keys); }
    void resize(int columns, int rows) {
        tmux("resize-window -x " + std::to_string(columns) + " -y " + std::to_string(rows));
    }
    // The pane's lines; with `escapes`, with the colours as sequences.
    enum class Colours { without, with };
    std::string capture(Colours colours = Colours::without) {
        return output("capture-pane -p" + std::string(colours == Colours::with ? " -e" : "") +
                      " -t 0");
    }
    // The pane's title, as a program's sequences may have set it.
    std::string paneTitle() { return output("display-message -p -t 0 '#{pane_title}'"); }
    // Captures until the pane stays the same for `quietMs` milliseconds, sending Escape at
    // each look when `skip` says so; the pane then (after 60 s at most).
    enum class Skip { no, withEscape };
    std::string settle(int quietMs, Skip skip, Colours colours = Colours::without) {
        std::string last = capture(colours);
        int quiet = 0;
        for (int waited = 0; waited < 60'000 && quiet < quietMs; waited += 100) {
            if (skip == Skip::withEscape) {
                keys("Escape");
            }
            usleep(100'000);
            const std::string now = capture(colours);
            quiet = now == last ? quiet + 100 : 0;
            last = now;
        }
        return last;
    }

private:
    // The pane's program in a UTF-8 locale, as a player's terminal has it, unless its command
    // names another, whatever the tests' own environment holds.
    static constexpr const char* utf8 = "export LANG=C.UTF-8; unset LC_ALL LC_CTYPE; ";
    static int& sessionsStarted() {
        static int started = 0;
        return started;
    }
    int tmux(const std::string& arguments) {
        return std::system(
            ("tmux -u -L " + socket_ + " " + arguments + " >/dev/null 2>&1").c_str());
    }
    std::string output(const std::string& arguments) {
        std::string text;
        if (FILE* pipe = popen(("tmux -u -L " + socket_ + " " + arguments).c_str(), "r")) {
            std::array<char, 4096> buffer{};
            std::size_t got = 0;
            while ((got = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
                text.append(buffer.data(), got);
            }
            pclose(pipe);
        }
        return text;
    }

    std::string socket_;
};

} // namespace ttt3d::test
