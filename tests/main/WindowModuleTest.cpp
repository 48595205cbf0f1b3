// The program loads the window front end only when a window is wanted, and libpng only when
// it writes pictures: what a headless run and a window's map.
#include "support/RunBinary.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <iostream>
#include <thread>
#include <vector>

namespace ttt3d {
namespace {

namespace fs = std::filesystem;
using test::freshFolder;
using test::readFile;
using test::writeFile;

// What SDL brings with it; none of these belongs in a headless run.
const std::vector<std::string> windowLibraries = {"libSDL2",  "libX11",    "libxcb", "libwayland",
                                                  "libpulse", "libasound", "libdrm"};
// What the terminal front end brings with it; none of these belongs in a headless run or in
// the window's.
const std::vector<std::string> terminalLibraries = {"libchafa", "libglib", "libgobject"};
// What the pictures' writer brings with it; none of these belongs in a run without dumps.
const std::vector<std::string> pictureLibraries = {"libpng", "libz.so"};

// Whether one of the dumps in `dumps` shows `text`.
bool dumpShows(const fs::path& dumps, const std::string& text) {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(dumps, error)) {
        if (entry.path().extension() == ".txt" &&
            readFile(entry.path()).find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

enum class Needs { nothing, display };
constexpr int noEnd = -1;
constexpr int endWaitMs = 10'000;

std::vector<std::string> joined(std::vector<std::string> first,
                                const std::vector<std::string>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

TEST(WindowModule, EachRunMapsTheLibrariesOfItsOwnFrontEndAloneWhileItWaitsForInput) {
    const char* display = std::getenv("DISPLAY");
    const bool displayAtHand = display != nullptr && *display != '\0';
    enum class Waits { inDumps, inTranscript }; // where the name question is seen
    const struct {
        const char* name;
        std::vector<std::string> arguments;
        Needs needs;
        Waits waits;
        std::vector<std::string> mapped; // libraries that show what is loaded
        std::vector<std::string> absent;
        int statusWhenKeysEnd; // noEnd: it goes on with the keyboard, and is stopped
    } cases[] = {
        {"headless",
         {"--headless", "--dump-dir", "dumps"},
         Needs::nothing,
         Waits::inDumps,
         {"libc.so", "libpng"},
         joined(windowLibraries, terminalLibraries),
         3},
        {"headless without dumps",
         {"--headless", "--transcript", "transcript.txt"},
         Needs::nothing,
         Waits::inTranscript,
         {"libc.so"},
         joined(joined(windowLibraries, terminalLibraries), pictureLibraries),
         3},
        {"window",
         {"--mute", "--dump-dir", "dumps"},
         Needs::display,
         Waits::inDumps,
         {"libSDL2"},
         terminalLibraries,
         noEnd},
        {"window without dumps",
         {"--mute", "--transcript", "transcript.txt"},
         Needs::display,
         Waits::inTranscript,
         {"libSDL2"},
         joined(terminalLibraries, pictureLibraries),
         noEnd},
    };
    const std::string question = "What is your name";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needs == Needs::display && !displayAtHand) {
            std::cout << "no display: the window's run is left out\n";
            continue;
        }
        const auto dir = freshFolder(std::string("maps-") + c.name);
        int keys[2];
        ASSERT_EQ(pipe2(keys, O_CLOEXEC), 0);
        const int out = open((dir / "stdout.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(out, 0);
        const pid_t child = test::startTtt3d(dir, c.arguments, keys[0], out);
        close(keys[0]);
        close(out);
        // The name question's dump (or its open line in the transcript) is written as the
        // program starts to wait for the first key, which never comes while the pipe stays
        // open and empty (or the window has no keys).
        const auto asked = [&] {
            return c.waits == Waits::inDumps
                       ? dumpShows(dir / "dumps", question)
                       : readFile(dir / "transcript.txt").find(question) != std::string::npos;
        };
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (!asked() && std::chrono::steady_clock::now() < giveUp) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        const std::string maps = readFile("/proc/" + std::to_string(child) + "/maps");
        close(keys[1]);
        if (c.statusWhenKeysEnd == noEnd) {
            kill(child, SIGTERM);
        }
        const int status = test::waitForExit(child, endWaitMs);

        ASSERT_TRUE(asked()) << readFile(dir / "stderr.txt");
        for (const std::string& library : c.mapped) {
            EXPECT_NE(maps.find(library), std::string::npos) << library << " is not mapped:\n"
                                                             << maps;
        }
        for (const std::string& library : c.absent) {
            EXPECT_EQ(maps.find(library), std::string::npos) << library << " is mapped:\n" << maps;
        }
        if (c.statusWhenKeysEnd != noEnd) {
            EXPECT_EQ(status, c.statusWhenKeysEnd) << "the keys ran out when the pipe closed";
        }
    }
}

} // namespace
} // namespace ttt3d
