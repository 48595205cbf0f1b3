// Paths the program is given: two options that name one file (findPathClash) are refused
// before anything is written.
#include "support/LineCount.h"
#include "support/RunBinary.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace ttt3d::frontend {
namespace {

namespace fs = std::filesystem;
using test::freshFolder;
using test::lineCount;
using test::readFile;
using test::runTtt3d;
using test::threeGamesKeys;
using test::writeFile;

const std::string keys = "Bob\nn\n";

// A folder holding the keys file k (a hard link h and a symbolic link s to it), a folder sub,
// a file x, a named pipe p and a dump folder d with nothing in it. The links dl, dl2 (to dl)
// and sub/up lead to the file new that is not there; sub/near leads to sub/new.
fs::path pathsFolder() {
    const auto dir = freshFolder("paths");
    writeFile(dir / "k", keys);
    fs::create_hard_link(dir / "k", dir / "h");
    fs::create_symlink("k", dir / "s");
    writeFile(dir / "x", "x\n");
    fs::create_directories(dir / "sub");
    fs::create_symlink("new", dir / "dl");
    fs::create_symlink("dl", dir / "dl2");
    fs::create_symlink("../new", dir / "sub" / "up");
    fs::create_symlink("new", dir / "sub" / "near");
    fs::create_directories(dir / "d");
    mkfifo((dir / "p").c_str(), 0644);
    return dir;
}

TEST(PathClash, TwoOptionsNamingOneFileAreRefusedBeforeAnyIsWritten) {
    const struct {
        const char* arguments;
        const char* streams;
    } cases[] = {
        {"--keys k --transcript k", ""},
        {"--keys k --transcript sub/../k", ""},
        {"--keys k --audio-out h", ""},
        {"--keys s --record k", ""},
        {"--transcript x --audio-out ./x", ""},
        {"--transcript new --audio-out sub/../new", ""},
        {"--audio-out x", ">x"},
        {"--keys k --audio-out k", ""},
        {"--keys p --transcript p", ""},
        {"--keys k", "</dev/null >>h"},
        {"--dump-dir d --transcript d/0001.txt", ""},
        {"--dump-dir new-d --record new-d/0012.png", ""},
        {"--dump-dir x --transcript x", ""},
        {"--transcript new --record dl", ""},
        {"--transcript dl2 --audio-out new", ""},
        {"--record sub/up --transcript dl2", ""},
        // Two outputs on standard output, whatever it is; one on the keys' file.
        {"--transcript - --record -", ""},
        {"--record - --audio-out -", "<k >/dev/null"},
        {"--keys k --audio-out -", ">>h"},
    };
    for (const auto& c : cases) {
        const auto dir = pathsFolder();
        const auto result = runTtt3d(dir, std::string("--headless ") + c.arguments,
                                     *c.streams != 0 ? std::string(c.streams) : "<k >stdout.txt");
        EXPECT_EQ(result.status, 2) << c.arguments << c.streams;
        EXPECT_EQ(lineCount(result.err), 1u) << c.arguments << c.streams << result.err;
        EXPECT_NE(result.err.find("name the same file"), std::string::npos) << result.err;
        EXPECT_EQ(readFile(dir / "k"), keys) << c.arguments << c.streams;
        // The shell empties a file that standard output goes to.
        EXPECT_EQ(readFile(dir / "x"), std::string(c.streams) == ">x" ? "" : "x\n") << c.arguments;
        EXPECT_FALSE(fs::exists(dir / "new")) << c.arguments;
    }
}

TEST(PathClash, DevicesAndDifferentFilesMayBeNamedTogether) {
    const struct {
        const char* arguments;
        const char* made; // files the run leaves, besides those it is given
    } cases[] = {
        {"--transcript /dev/null --audio-out /dev/null --record d/keys --dump-dir d", "d/keys"},
        {"--transcript new --audio-out sub/near", "sub/new"},
    };
    for (const auto& c : cases) {
        const auto dir = pathsFolder();
        const auto result = runTtt3d(
            dir, "--headless --keys '" + threeGamesKeys + "' " + c.arguments, ">/dev/null");
        EXPECT_EQ(result.status, 0) << c.arguments << result.err;
        EXPECT_EQ(result.err, "") << c.arguments;
        EXPECT_TRUE(fs::exists(dir / c.made)) << c.arguments;
    }
}

} // namespace
} // namespace ttt3d::frontend
