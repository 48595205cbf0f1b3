// A whole headless game whose hints (the byte 0x14 in its keys) are read out into the
// transcript, while everything else stays as without them.
#include "support/FileText.h"
#include "support/RunBinary.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace ttt3d {
namespace {

namespace fs = std::filesystem;

constexpr char hintByte = '\x14';

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// The first game of bench/three-games.keys, then no other: each hint costs the solver's time.
std::string firstGameKeys() {
    std::string keys;
    for (const std::string& line : linesOf(test::readFile(test::threeGamesKeys))) {
        if (line == "y") {
            return keys + "n\n";
        }
        keys += line + "\n";
    }
    return keys;
}

TEST(Hint, AHeadlessGameGivesAHintAtEachMoveAndChangesNothingElse) {
    const std::string plain = firstGameKeys();
    std::string asking;
    int asked = 0;
    for (const std::string& line : linesOf(plain)) {
        if (line.size() == 3 && std::all_of(line.begin(), line.end(), ::isdigit)) {
            asking += hintByte;
            ++asked;
        }
        asking += line + "\n";
    }
    const test::TempFolder folder("hint");
    const fs::path dir = folder.path();
    test::writeFile(dir / "asking.keys", asking);
    test::writeFile(dir / "plain.keys", plain);
    const std::string outputs = " --transcript transcript.txt --dump-dir dumps";
    fs::create_directory(dir / "plain");
    fs::create_directory(dir / "asking");
    const auto without = test::runTtt3d(dir / "plain", "--headless --keys ../plain.keys" + outputs);
    const auto with = test::runTtt3d(
        dir / "asking", "--headless --keys ../asking.keys --record recorded.keys" + outputs);
    ASSERT_EQ(without.status, 0) << without.err;
    ASSERT_EQ(with.status, 0) << with.err;

    std::vector<std::string> hints;
    std::vector<std::string> rest;
    for (const std::string& line : linesOf(test::readFile(dir / "asking/transcript.txt"))) {
        if (line.starts_with("Hint: ")) {
            hints.push_back(line);
            // The question the hint broke into is asked again after it.
            rest.pop_back();
        } else {
            rest.push_back(line);
        }
    }
    EXPECT_EQ(static_cast<int>(hints.size()), asked);
    for (const std::string& hint : hints) {
        EXPECT_TRUE(hint == "Hint: not known" || hint.starts_with("Hint: X wins (") ||
                    hint.starts_with("Hint: O wins") || hint.starts_with("Hint: draw"))
            << hint;
    }
    EXPECT_NE(std::find(hints.begin(), hints.end(), "Hint: X wins (231)"), hints.end())
        << "the first game's sixth move, where 231 wins";
    EXPECT_EQ(rest, linesOf(test::readFile(dir / "plain/transcript.txt")));
    EXPECT_EQ(test::readFile(dir / "asking/recorded.keys"), asking);
    // The screens shown are the same, dump for dump.
    for (const auto& entry : fs::directory_iterator(dir / "plain/dumps")) {
        EXPECT_EQ(test::readFile(entry.path()),
                  test::readFile(dir / "asking/dumps" / entry.path().filename()))
            << entry.path().filename();
    }
}

} // namespace
} // namespace ttt3d
