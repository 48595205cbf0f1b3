// The terminal front end drawing into a real terminal (tmux): the text screen's characters
// are the headless dump's, the boards are coloured cells that a move changes, the words of
// the board screen read as words in every kind of terminal, a terminal too small says what it
// needs and the picture follows a resize.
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

constexpr const char* boardKeys = "Ann\nn\n1\n\n";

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
// removed, each line ended; the cursor that the game draws after a question left out.
std::string textScreen(const std::string& pane, int left, int top) {
    const std::vector<std::string> rows = lines(pane);
    std::string out;
    for (int row = top; row < top + 25; ++row) {
        std::string line =
            row < static_cast<int>(rows.size()) && static_cast<int>(rows[row].size()) > left
                ? rows[row].substr(left, 80)
                : "";
        line.erase(line.find_last_not_of(' ') + 1);
        if (line.ends_with("? _")) {
            line.pop_back();
            line.erase(line.find_last_not_of(' ') + 1);
        }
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
    for (const auto& entry : fs::directory_iterator(dir / "dumps")) {
        if (entry.path().extension() == ".txt") {
            last = std::max(last, entry.path().string());
        }
    }
    TmuxSession tmux("text", command(dir, "--keys keys"), 100, 30);
    const std::string pane = tmux.settle(1500, TmuxSession::Skip::withEscape);
    EXPECT_EQ(textScreen(pane, 10, 2), test::readFile(last)) << pane;
    // Asked what it shows (auto), tmux is sent no query that it takes for the pane's title.
    EXPECT_EQ(tmux.paneTitle().find("Gi="), std::string::npos) << tmux.paneTitle();
}

TEST(TerminalHost, TheBoardsAreColouredCellsThatAMoveChanges) {
    const test::TempFolder folder{"terminal-symbols"};
    const fs::path dir{folder.path()};
    test::writeFile(dir / "keys", boardKeys);
    TmuxSession tmux("symbols", command(dir, "--terminal-graphics symbols --keys keys"), 100, 30);
    const std::string before =
        tmux.settle(1500, TmuxSession::Skip::withEscape, TmuxSession::Colours::with);
    EXPECT_NE(before.find("\x1b[38;"), std::string::npos) << "coloured: " << before;
    // The boards' lines, U+2500 on: E2 94 80.
    EXPECT_NE(before.find("\xe2\x94\x80"), std::string::npos) << before;
    tmux.keys("111 Enter");
    const std::string after = tmux.settle(1500, TmuxSession::Skip::no, TmuxSession::Colours::with);
    const std::vector<std::string> a = lines(before);
    const std::vector<std::string> b = lines(after);
    ASSERT_EQ(a.size(), b.size());
    int changedRows = 0;
    for (std::size_t i = 0; i + 3 < a.size(); ++i) {
        changedRows += a[i] != b[i] ? 1 : 0;
    }
    EXPECT_GE(changedRows, 2) << "the X and the O are drawn on the boards:\n" << after;
}

// Whether every character of `text` is ASCII or one of `allowed` (UTF-8).
bool onlyAsciiAnd(const std::string& text, const std::vector<std::string>& allowed) {
    for (std::size_t i = 0; i < text.size();) {
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            ++i;
            continue;
        }
        bool found = false;
        for (const std::string& symbol : allowed) {
            if (text.compare(i, symbol.size(), symbol) == 0) {
                i += symbol.size();
                found = true;
                break;
            }
        }
        if (!found) {
            return false;
        }
    }
    return true;
}

TEST(TerminalHost, TheBoardScreensWordsReadAsWordsInEveryKindOfTerminal) {
    const std::vector<std::string> console = {"\u2580", "\u2584", "\u258c", "\u2590",
                                              "\u2500", "\u2502", "\u253c"};
    const struct {
        const char* name;
        int columns, rows;
        const char* environment;
        bool asciiOnly, consoleOnly;
    } cases[] = {
        {"tmux 80x25", 80, 25, "", false, false},
        {"tmux 100x30", 100, 30, "", false, false},
        {"LANG=C", 80, 25, "env LANG=C LC_ALL= LC_CTYPE= ", true, false},
        {"TERM=linux", 80, 25, "env TERM=linux ", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const test::TempFolder folder{"terminal-words"};
        const fs::path dir{folder.path()};
        // A move the computer answers, then a box that is taken.
        test::writeFile(dir / "keys", std::string(boardKeys) + "111\n111\n");
        TmuxSession tmux("words",
                         "cd " + dir.string() + " && " + c.environment +
                             TTT3D_BINARY " --terminal --terminal-graphics symbols --mute "
                                          "--pace 0 --keys keys",
                         c.columns, c.rows);
        const std::string pane = tmux.settle(1500, TmuxSession::Skip::withEscape);
        for (const char* words : {"Which box [RCB]?", "(1)", "(4)", "1       2       3       4"}) {
            EXPECT_NE(pane.find(words), std::string::npos) << words << " in\n" << pane;
        }
        if (c.asciiOnly) {
            EXPECT_TRUE(onlyAsciiAnd(pane, {})) << pane;
        }
        if (c.consoleOnly) {
            EXPECT_TRUE(onlyAsciiAnd(pane, console)) << pane;
        }
        // The answer typed after the prompt shows where the prompt ends.
        tmux.keys("2 3");
        const std::string typed = tmux.settle(500, TmuxSession::Skip::no);
        EXPECT_NE(typed.find("Which box [RCB]? 23_"), std::string::npos) << typed;
        // The cursor, drawn by the game, blinks in the words' colour.
        const std::string coloured = tmux.capture(TmuxSession::Colours::with);
        const std::size_t cursor = coloured.find("_", coloured.find("[RCB]"));
        ASSERT_NE(cursor, std::string::npos);
        EXPECT_NE(coloured.rfind("\x1b[5", cursor), std::string::npos) << coloured;
    }
}

TEST(TerminalHost, ATerminalTooSmallSaysWhatItNeedsAndThePictureFollowsAResize) {
    const test::TempFolder folder{"terminal-resize"};
    const fs::path dir{folder.path()};
    TmuxSession tmux("resize", command(dir, ""), 70, 20);
    const std::string small = tmux.settle(1000, TmuxSession::Skip::no);
    EXPECT_NE(small.find("ttt3d needs 80 x 25 characters; this terminal has 70 x 20"),
              std::string::npos)
        << small;
    // In the terminal's own colours, which show whatever they are.
    const std::string coloured = tmux.capture(TmuxSession::Colours::with);
    EXPECT_EQ(coloured.substr(0, coloured.find("ttt3d needs")).find("\x1b[4"), std::string::npos)
        << coloured;
    tmux.resize(90, 28);
    const std::string fits = tmux.settle(1500, TmuxSession::Skip::withEscape);
    EXPECT_EQ(fits.find("ttt3d needs"), std::string::npos) << fits;
    EXPECT_NE(fits.find("What is your name?"), std::string::npos) << fits;
}

} // namespace
} // namespace ttt3d::terminal
