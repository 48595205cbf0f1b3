// A whole headless game whose readouts (the byte 0x02 in its keys) follow the moves, while
// everything else stays as without them: the dumps, the sound, the rest of the transcript.
#include "support/FileText.h"
#include "support/RunBinary.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace ttt3d {
namespace {

namespace fs = std::filesystem;

constexpr char readoutByte = '\x02';

bool isReadout(const std::string& line) {
    return line.starts_with("Position: ") || line.starts_with("Open three: ");
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// The transcript as it would be without the readouts: their lines gone, and the question
// each of them broke (asked again after it) joined up again.
std::vector<std::string> withoutReadouts(const std::vector<std::string>& lines) {
    std::vector<std::string> kept;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!isReadout(lines[i])) {
            kept.push_back(lines[i]);
            continue;
        }
        std::size_t next = i;
        while (next < lines.size() && isReadout(lines[next])) {
            ++next;
        }
        if (!kept.empty() && next < lines.size() && lines[next].starts_with(kept.back())) {
            kept.pop_back();
        }
        i = next - 1;
    }
    return kept;
}

// "Position: ..." for the boxes, each as its three digits.
std::string positionOf(const std::set<std::string>& xs, const std::set<std::string>& os) {
    if (xs.empty() && os.empty()) {
        return "Position: empty";
    }
    std::string line = "Position: X";
    for (const auto* side : {&xs, &os}) {
        if (side == &os) {
            line += "; O";
        }
        for (const std::string& box : *side) {
            line += " " + box;
        }
        if (side->empty()) {
            line += " none";
        }
    }
    return line;
}

std::string dumpsOf(const fs::path& dir) {
    std::string all;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(dir)) {
        files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        all += file.filename().string() + "\n" + test::readFile(file);
    }
    return all;
}

TEST(PositionReadout, AHeadlessGameReadsOutTheMovesSoFarAndLeavesEverythingElseAsWithout) {
    // Three whole games, the readout asked for at every move prompt and at each question of
    // another game.
    const std::string plain = test::readFile(test::threeGamesKeys);
    std::string asking;
    int asked = 0;
    for (const std::string& line : linesOf(plain)) {
        const bool move = line.size() == 3 && std::all_of(line.begin(), line.end(), ::isdigit);
        if (move || line == "y") {
            asking += readoutByte;
            ++asked;
        }
        asking += line + "\n";
    }
    const test::TempFolder folder("readout");
    const fs::path dir = folder.path();
    test::writeFile(dir / "asking.keys", asking);
    const std::string outputs =
        " --transcript transcript.txt --dump-dir dumps --audio-out sound.wav";
    fs::create_directory(dir / "plain");
    fs::create_directory(dir / "asking");
    const auto without =
        test::runTtt3d(dir / "plain", "--headless --keys '" + test::threeGamesKeys + "'" + outputs);
    const auto with = test::runTtt3d(
        dir / "asking", "--headless --keys ../asking.keys --record recorded.keys" + outputs);
    ASSERT_EQ(without.status, 0) << without.err;
    ASSERT_EQ(with.status, 0) << with.err;

    // Each readout names exactly the boxes taken so far in its game.
    const std::vector<std::string> lines = linesOf(test::readFile(dir / "asking/transcript.txt"));
    std::set<std::string> xs;
    std::set<std::string> os;
    int positions = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (line == "Hit [ENTER] to start?") {
            xs.clear();
            os.clear();
        } else if (line.starts_with("ZUVOV takes box ")) {
            std::string box;
            std::copy_if(line.begin() + 16, line.end(), std::back_inserter(box), ::isdigit);
            os.insert(box);
        } else if (line.starts_with("Which box [RCB]? ") && i + 1 < lines.size() &&
                   lines[i + 1].starts_with(" I'm thinking")) {
            xs.insert(line.substr(17));
        } else if (line.starts_with("Position: ")) {
            ++positions;
            const bool between = i > 0 && lines[i - 1] == "?";
            EXPECT_EQ(line, between ? "Position: empty" : positionOf(xs, os)) << "line " << i;
        } else if (line.starts_with("Open three: ")) {
            EXPECT_NE(line.find(", free "), std::string::npos) << line;
        }
    }
    EXPECT_EQ(positions, asked);

    EXPECT_EQ(withoutReadouts(lines), linesOf(test::readFile(dir / "plain/transcript.txt")));
    EXPECT_EQ(dumpsOf(dir / "asking/dumps"), dumpsOf(dir / "plain/dumps"));
    EXPECT_EQ(test::readFile(dir / "asking/sound.wav"), test::readFile(dir / "plain/sound.wav"));
    EXPECT_EQ(with.out, without.out);
    EXPECT_EQ(test::readFile(dir / "asking/recorded.keys"), asking) << "the recording keeps it";
}

} // namespace
} // namespace ttt3d
