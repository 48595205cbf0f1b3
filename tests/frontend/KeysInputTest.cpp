// What the front ends share at the start of a run: the keys file, which must be a file or a
// pipe that can be read (KeysInput), refused in one line before anything is written.
#include "support/LineCount.h"
#include "support/RunBinary.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace ttt3d::frontend {
namespace {

namespace fs = std::filesystem;
using test::freshFolder;
using test::lineCount;
using test::runTtt3d;
using test::writeFile;

TEST(KeysInput, KeysMustBeAReadableFileOrPipe) {
    // The keys file k, and a folder sub.
    const auto dir = freshFolder("keys-input");
    writeFile(dir / "k", "Bob\nn\n");
    fs::create_directories(dir / "sub");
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

// Standard input passes the checks of a keys file, a terminal and /dev/null besides: an endless
// device or a folder is refused before anything is written, never read forever or as no keys.
TEST(KeysInput, StandardInputPassesTheSameChecks) {
    const auto dir = freshFolder("keys-stdin");
    writeFile(dir / "k", "Bob\nn\n");
    const struct {
        const char* keys;
        const char* input;
        int status;
        const char* inErr;
    } cases[] = {
        {"", "</dev/zero", 2, "standard input: not a regular file, a pipe or a terminal"},
        {"--keys -", "</dev/zero", 2, "standard input: not a regular file, a pipe or a terminal"},
        {"", "</", 2, "standard input: not a regular file, a pipe or a terminal"},
        {"", "</dev/null", 3, "the keys ran out"},
        {"--keys -", "<k", 3, "the keys ran out"},
    };
    for (const auto& c : cases) {
        fs::remove(dir / "t");
        const auto result = runTtt3d(dir, std::string("--headless --transcript t ") + c.keys,
                                     std::string(c.input) + " >stdout.txt");
        EXPECT_EQ(result.status, c.status) << c.keys << c.input;
        EXPECT_EQ(lineCount(result.err), 1u) << result.err;
        EXPECT_NE(result.err.find(c.inErr), std::string::npos) << c.input << result.err;
        EXPECT_EQ(fs::exists(dir / "t"), c.status == 3) << "refused before anything was written";
    }
}

} // namespace
} // namespace ttt3d::frontend
