// Every front end keeps the position readout and the hint in the recording of the keys
// (--record), as the bytes 0x02 and 0x14 among the keys read, however the player asked for them:
// a replay asks for them too. It stands beside the window's tests, as the window's rows need
// their X server and client.
#include "WindowTestSupport.h"

#include "machine/ExitStatus.h"
#include "support/FileText.h"
#include "support/PseudoTerminal.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

namespace ttt3d::window {
namespace {

// The name from the keys file; the keyboard (or the terminal) takes over at the next question.
constexpr const char* fileKeys = "Ann\n";
constexpr const char* nextQuestion = "Do you need instructions Ann\n?";
// The answers before the first move.
constexpr const char* readout = "\nPosition: empty\n";
constexpr const char* hint = "\nHint: not known\n";

enum class FrontEnd { headless, terminal, window };

struct Row {
    const char* name;
    FrontEnd frontEnd;
    // How the player asks: the terminal's bytes, the window's X key name, or the keys file's
    // own byte headless.
    const char* request;
    const char* answer; // the transcript's lines for it
    char recorded;      // its byte in the recording
};

const std::vector<std::string> commonOptions = {"--mute",        "--pace",       "0",
                                                "--keys",        "keys",         "--record",
                                                "recorded.keys", "--transcript", "transcript.txt"};

class RequestRecording : public windowtest::WindowFixture {
protected:
    std::string transcript() const { return test::readFile(dir.file("transcript.txt")); }

    // Serves `pump` until the transcript holds `text`; false after 30 s without.
    template <class Pump>
    bool transcriptHolds(const std::string& text, Pump pump) const {
        const double giveUp = windowtest::millisecondsNow() + 30000;
        while (transcript().find(text) == std::string::npos &&
               windowtest::millisecondsNow() < giveUp) {
            pump();
        }
        return transcript().find(text) != std::string::npos;
    }

    void headless(const Row& row) {
        test::writeFile(dir.file("keys"), std::string(fileKeys) + row.request);
        windowtest::Child run;
        run.start("", dir.file("stderr.txt"), [&] { return runIn({"--headless"}); });
        int status = -1;
        ASSERT_TRUE(run.wait(30000, status));
        EXPECT_EQ(status, machine::keysRanOutStatus);
    }

    void terminal(const Row& row) {
        test::writeFile(dir.file("keys"), fileKeys);
        test::PseudoTerminal terminal(100, 30, 10, 20);
        std::vector<std::string> arguments = {"--terminal", "--terminal-graphics", "symbols"};
        arguments.insert(arguments.end(), commonOptions.begin(), commonOptions.end());
        terminal.start(dir.path(), arguments);
        // Escape skips the title's music.
        const auto skip = [&] {
            terminal.type("\x1b");
            terminal.readFor(100);
        };
        ASSERT_TRUE(transcriptHolds(nextQuestion, skip)) << transcript();
        const auto pump = [&] { terminal.readFor(20); };
        terminal.type(row.request);
        ASSERT_TRUE(transcriptHolds(row.answer, pump)) << transcript();
        kill(terminal.pid(), SIGTERM);
        EXPECT_EQ(terminal.ended(), machine::signalEndBase + SIGTERM);
    }

    void window(const Row& row) {
        test::writeFile(dir.file("keys"), fileKeys);
        windowtest::Child run;
        run.start(display.name(), dir.file("stderr.txt"), [&] {
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            return runIn({"--scale", "2"});
        });
        const unsigned long shown = x.findWindow(run.pid(), 10000);
        ASSERT_NE(shown, 0u);
        const auto skip = [&] {
            x.type(shown, "Escape");
            usleep(100'000);
        };
        ASSERT_TRUE(transcriptHolds(nextQuestion, skip)) << transcript();
        const auto pump = [] { usleep(20'000); };
        ASSERT_TRUE(x.type(shown, row.request));
        ASSERT_TRUE(transcriptHolds(row.answer, pump)) << transcript();
        kill(run.pid(), SIGTERM);
        int status = -1;
        ASSERT_TRUE(run.wait(5000, status));
        EXPECT_EQ(status, machine::signalEndBase + SIGTERM);
    }

    // In the child: ttt3d in the test's folder with the options of every row and `own`.
    int runIn(std::vector<std::string> own) const {
        own.insert(own.end(), commonOptions.begin(), commonOptions.end());
        std::vector<char*> argv{const_cast<char*>(TTT3D_BINARY)};
        for (std::string& argument : own) {
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);
        if (chdir(dir.path().c_str()) != 0) {
            return 99;
        }
        execv(TTT3D_BINARY, argv.data());
        return 98;
    }
};

TEST_F(RequestRecording, EachFrontEndRecordsTheReadoutAndTheHintAmongTheKeysRead) {
    const Row rows[] = {
        {"headless, the keys file's readout", FrontEnd::headless, "\x02", readout, '\x02'},
        {"terminal, Ctrl+B", FrontEnd::terminal, "\x02", readout, '\x02'},
        {"terminal, F2", FrontEnd::terminal, "\x1bOQ", readout, '\x02'},
        {"window, F2", FrontEnd::window, "F2", readout, '\x02'},
        {"headless, the keys file's hint", FrontEnd::headless, "\x14", hint, '\x14'},
        {"terminal, Ctrl+T", FrontEnd::terminal, "\x14", hint, '\x14'},
        {"window, F3", FrontEnd::window, "F3", hint, '\x14'},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::remove(dir.file("transcript.txt").c_str());
        std::remove(dir.file("recorded.keys").c_str());
        switch (row.frontEnd) {
        case FrontEnd::headless:
            headless(row);
            break;
        case FrontEnd::terminal:
            terminal(row);
            break;
        case FrontEnd::window:
            window(row);
            break;
        }
        EXPECT_NE(transcript().find(row.answer), std::string::npos) << transcript();
        EXPECT_EQ(test::readFile(dir.file("recorded.keys")), std::string(fileKeys) + row.recorded);
    }
}

} // namespace
} // namespace ttt3d::window
