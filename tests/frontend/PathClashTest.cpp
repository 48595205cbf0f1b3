// Paths the program is given, refused before anything is written: two options that name one
// file (findPathClash), and with them the keys that are not a file or a pipe (KeysInput) and
// a dump folder that holds older dumps (OutputFiles), which the program refuses in the same
// way.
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
// a file x, a named pipe p and a dump folder d with nothing in it.
fs::path pathsFolder() {
    const auto dir = freshFolder("paths");
    writeFile(dir / "k", keys);
    fs::create_hard_link(dir / "k", dir / "h");
    fs::create_symlink("k", dir / "s");
    writeFile(dir / "x", "x\n");
    fs::create_directories(dir / "sub");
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
    const auto dir = pathsFolder();
    const auto result =
        runTtt3d(dir,
                 "--headless --keys '" + threeGamesKeys +
                     "' --transcript /dev/null --audio-out /dev/null --record d/keys --dump-dir d",
                 ">/dev/null");
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");
}

TEST(PathClash, KeysMustBeAReadableFileOrPipe) {
    const auto dir = pathsFolder();
    const struct {
        const char* keys;
        const char* reason;
    } cases[] = {
        {"sub", "not a regular file or a pipe"},
        {"/dev/null", "not a regular file or a pipe"},
        {"missing", "No such file or directory"},
    };
    for (const auto& c : cases) {
        const auto result =
            runTtt3d(dir, std::string("--headless --transcript t --keys ") + c.keys);
        EXPECT_EQ(result.status, 2) << c.keys;
        EXPECT_EQ(lineCount(result.err), 1u) << result.err;
        EXPECT_NE(result.err.find(std::string("cannot read the keys ") + c.keys + ": " + c.reason),
                  std::string::npos)
            << result.err;
        EXPECT_FALSE(fs::exists(dir / "t")) << "refused before anything was written";
    }
    const auto piped = runTtt3d(dir, "--headless --keys /dev/stdin", "<k >stdout.txt");
    EXPECT_EQ(piped.status, 3) << "a file through /dev/stdin is read: " << piped.err;
}

TEST(PathClash, ADumpFolderThatHoldsDumpsIsRefused) {
    const struct {
        const char* name;
        bool link;
    } cases[] = {{"0001.txt", false}, {"0042.png", false}, {"0002.txt", true}};
    for (const auto& c : cases) {
        const auto dir = pathsFolder();
        if (c.link) {
            fs::create_symlink(dir / "x", dir / "d" / c.name);
        } else {
            writeFile(dir / "d" / c.name, "old\n");
        }
        writeFile(dir / "d" / "notes.txt", "not a dump\n");
        const auto result = runTtt3d(dir, "--headless --keys k --dump-dir d");
        EXPECT_EQ(result.status, 2) << c.name;
        EXPECT_EQ(lineCount(result.err), 1u) << result.err;
        EXPECT_NE(result.err.find("already holds dumps"), std::string::npos) << result.err;
        EXPECT_EQ(readFile(dir / "x"), "x\n") << c.name;
    }
    const auto dir = pathsFolder();
    writeFile(dir / "d" / "notes.txt", "not a dump\n");
    EXPECT_EQ(runTtt3d(dir, "--headless --keys k --dump-dir d").status, 3)
        << "other files do not count";
}

} // namespace
} // namespace ttt3d::frontend
