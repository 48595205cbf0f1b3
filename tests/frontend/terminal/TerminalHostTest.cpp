// The terminal front end drawing into a real terminal (tmux): the text screen's characters
// are the headless dump's, the boards are coloured cells that a move changes, a terminal too
// small says what it needs and the picture follows a resize.
#include "support/FileText.h"
#include "support/RunBinary.h"
#include "support/TempFolder.h"
#include "support/TmuxSession.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace ttt3d::terminal {
namespace {

namespace fs = std::filesystem;
using test::TmuxSession;

// Starts the built program in a tmux session of a chosen size and judges it by the text captured
// from the pane. Each test has its own temporary folder, which command() makes the working
// directory, so a key file has to be written there before the session starts. A capture is then
// searched for a message or escape sequence, or cut into rows and compared with a headless dump or
// an earlier capture.
constexpr const char* boardKeys = "Ann\nn\n1\n\n";

// The cd lets the options name files such as keys relative to the folder. The path goes in
// unquoted, so it must hold no spaces.
std::string command(const fs::path& dir, const std::string& options) {
    return "cd " + dir.string() + " && " TTT3D_BINARY " --terminal --mute --pace 0 " + options;
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        out.push_back(line);
    }
    return out;
}

// The 80x25 cells at (left, top), counted from 0, as the dumps write text: trailing blanks
// removed, each line ended.
std::string textScreen(const std::string& pane, int left, int top) {
    const std::vector<std::string> rows = lines(pane);
    std::string out;
    // 25 rows come out even when the pane is shorter: a missing row becomes an empty line.
    for (int row = top; row < top + 25; ++row) {
        std::string line =
            row < static_cast<int>(rows.size()) && static_cast<int>(rows[row].size()) > left
                ? rows[row].substr(left, 80)
                : "";
        // On a blank line find_last_not_of gives npos, and adding 1 wraps it to 0, so the whole
        // line goes.
        line.erase(line.find_last_not_of(' ') + 1);
        out += line + "\n";
    }
    return out;
}

TEST(TerminalHost, TheTextScreensCharactersAreTheHeadlessDumps) {
    const test::TempFolder folder{"terminal-text"};
    const fs::path dir{folder.path()};
    test::writeFile(dir / "keys", "Ann\n");
    test::runTtt3d(dir, "--headless --keys keys --dump-dir dumps");
    std::string last;
    // The iterator promises no order, so the greatest path is kept: the last dump, as long as the
    // names sort in the order of writing.
    for (const auto& entry : fs::directory_iterator(dir / "dumps")) {
        if (entry.path().extension() == ".txt") {
            last = std::max(last, entry.path().string());
        }
    }
    TmuxSession tmux("text", command(dir, "--keys keys"), 100, 30);
    const std::string pane = tmux.settle(1500, TmuxSession::Skip::withEscape);
    // 80 x 25 centred in 100 x 30 leaves (100 - 80) / 2 = 10 columns and, rounded down, (30 - 25)
    // / 2 = 2 rows.
    EXPECT_EQ(textScreen(pane, 10, 2), test::readFile(last)) << pane;
}

TEST(TerminalHost, TheBoardsAreColouredCellsThatAMoveChanges) {
    const test::TempFolder folder{"terminal-symbols"};
    const fs::path dir{folder.path()};
    test::writeFile(dir / "keys", boardKeys);
    TmuxSession tmux("symbols", command(dir, "--terminal-graphics symbols --keys keys"), 100, 30);
    const std::string before =
        tmux.settle(1500, TmuxSession::Skip::withEscape, TmuxSession::Colours::with);
    EXPECT_NE(before.find("\x1b[38;"), std::string::npos) << "coloured: " << before;
    // Sextants, U+1FB00 on: F0 9F AC.
    EXPECT_NE(before.find("\xf0\x9f\xac"), std::string::npos) << before;
    tmux.keys("111 Enter");
    const std::string after = tmux.settle(1500, TmuxSession::Skip::no, TmuxSession::Colours::with);
    const std::vector<std::string> a = lines(before);
    const std::vector<std::string> b = lines(after);
    // The loop below indexes both captures by the size of the first.
    ASSERT_EQ(a.size(), b.size());
    int changedRows = 0;
    // The last three rows are not compared. Adding to i avoids size() - 3, which would wrap on a
    // shorter capture.
    for (std::size_t i = 0; i + 3 < a.size(); ++i) {
        changedRows += a[i] != b[i] ? 1 : 0;
    }
    EXPECT_GE(changedRows, 2) << "the X and the O are drawn on the boards:\n" << after;
}

TEST(TerminalHost, ATerminalTooSmallSaysWhatItNeedsAndThePictureFollowsAResize) {
    const test::TempFolder folder{"terminal-resize"};
    const fs::path dir{folder.path()};
    TmuxSession tmux("resize", command(dir, ""), 70, 20);
    const std::string small = tmux.settle(1000, TmuxSession::Skip::no);
    EXPECT_NE(small.find("ttt3d needs 80 x 25 characters; this terminal has 70 x 20"),
              std::string::npos)
        << small;
    tmux.resize(90, 28);
    const std::string fits = tmux.settle(1500, TmuxSession::Skip::withEscape);
    EXPECT_EQ(fits.find("ttt3d needs"), std::string::npos) << fits;
    EXPECT_NE(fits.find("What is your name?"), std::string::npos) << fits;
}

} // namespace
} // namespace ttt3d::terminal
