// The program loads the window front end only when a window is wanted: what a headless run
// maps, and what the program says when the front end is missing or broken.
#include "support/RunBinary.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <thread>

namespace ttt3d {
namespace {

namespace fs = std::filesystem;
using test::freshFolder;
using test::readFile;
using test::writeFile;

// What SDL brings with it; none of these belongs in a headless run.
constexpr const char* windowLibraries[] = {"libSDL2",  "libX11",    "libxcb", "libwayland",
                                           "libpulse", "libasound", "libdrm"};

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

TEST(WindowModule, HeadlessRunMapsNoWindowLibraryWhileItWaitsForInput) {
    const auto dir = freshFolder("maps");
    int keys[2];
    ASSERT_EQ(pipe2(keys, O_CLOEXEC), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        dup2(keys[0], STDIN_FILENO);
        const int out = open((dir / "stdout.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(out, STDOUT_FILENO);
        dup2(out, STDERR_FILENO);
        if (chdir(dir.c_str()) == 0) {
            execl(TTT3D_BINARY, TTT3D_BINARY, "--headless", "--dump-dir", "dumps", nullptr);
        }
        _exit(127);
    }
    close(keys[0]);
    // The name question's dump is written as the program starts to wait for the first key,
    // which never comes while the pipe stays open and empty.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (!dumpShows(dir / "dumps", "What is your name") &&
           std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    const std::string maps = readFile("/proc/" + std::to_string(child) + "/maps");
    close(keys[1]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);

    ASSERT_TRUE(dumpShows(dir / "dumps", "What is your name")) << readFile(dir / "stdout.txt");
    ASSERT_NE(maps.find("libc.so"), std::string::npos) << maps;
    for (const char* library : windowLibraries) {
        EXPECT_EQ(maps.find(library), std::string::npos) << library << " is mapped:\n" << maps;
    }
    EXPECT_EQ(WEXITSTATUS(status), 3) << "the keys ran out when the pipe closed";
}

TEST(WindowModule, WithoutAWorkingFrontEndTheWindowIsRefusedInOneLine) {
    if (fs::exists(TTT3D_WINDOW_MODULE_INSTALLED)) {
        GTEST_SKIP() << "a window front end is installed in " TTT3D_WINDOW_MODULE_INSTALLED;
    }
    const struct {
        const char* name;
        const char* module; // beside the program; null for none
        const char* inErr;
    } cases[] = {
        {"missing", nullptr, "ttt3d-window.so is missing"},
        {"broken", "not a shared object\n", "cannot be loaded"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A copy of the program alone in a folder, as if the module had not been installed.
        const auto dir = freshFolder(std::string("module-") + c.name);
        fs::copy_file(TTT3D_BINARY, dir / "ttt3d");
        if (c.module != nullptr) {
            writeFile(dir / "ttt3d-window.so", c.module);
        }
        const std::string command = "cd '" + dir.string() +
                                    "' && ./ttt3d </dev/null >stdout.txt "
                                    "2>stderr.txt";
        const int raw = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(raw));
        EXPECT_EQ(WEXITSTATUS(raw), 1);
        const std::string err = readFile(dir / "stderr.txt");
        EXPECT_EQ(err.find("ttt3d: cannot open a window ("), 0u) << err;
        EXPECT_NE(err.find(c.inErr), std::string::npos) << err;
        EXPECT_NE(err.find("try --headless\n"), std::string::npos) << err;
        EXPECT_EQ(err.find('\n'), err.size() - 1) << "one line:\n" << err;
        EXPECT_EQ(readFile(dir / "stdout.txt"), "");
    }
}

} // namespace
} // namespace ttt3d
