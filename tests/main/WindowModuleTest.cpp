// The program loads the window front end only when a window is wanted: what a headless run
// and a window's map.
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
    const struct {
        const char* name;
        std::vector<std::string> arguments;
        Needs needs;
        const char* mapped; // a library that shows the front end is loaded
        std::vector<std::string> absent;
        int statusWhenKeysEnd; // noEnd: it goes on with the keyboard, and is stopped
    } cases[] = {
        {"headless",
         {"--headless"},
         Needs::nothing,
         "libc.so",
         joined(windowLibraries, terminalLibraries),
         3},
        {"window", {"--mute"}, Needs::display, "libSDL2", terminalLibraries, noEnd},
    };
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
        std::vector<std::string> arguments = c.arguments;
        arguments.insert(arguments.end(), {"--dump-dir", "dumps"});
        const pid_t child = test::startTtt3d(dir, arguments, keys[0], out);
        close(keys[0]);
        close(out);
        // The name question's dump is written as the program starts to wait for the first key,
        // which never comes while the pipe stays open and empty (or the window has no keys).
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (!dumpShows(dir / "dumps", "What is your name") &&
               std::chrono::steady_clock::now() < giveUp) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        const std::string maps = readFile("/proc/" + std::to_string(child) + "/maps");
        close(keys[1]);
        if (c.statusWhenKeysEnd == noEnd) {
            kill(child, SIGTERM);
        }
        const int status = test::waitForExit(child, endWaitMs);

        ASSERT_TRUE(dumpShows(dir / "dumps", "What is your name")) << readFile(dir / "stderr.txt");
        EXPECT_NE(maps.find(c.mapped), std::string::npos) << maps;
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
