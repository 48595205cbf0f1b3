// The terminal front end drawing into a real terminal (tmux): the text screen's characters
// are the headless dump's, the boards are coloured cells that a move changes, the marks read
// as X and O at their boxes, the words of the board screen read as words in every kind of
// terminal, a terminal too small says what it needs and the picture follows a resize.
#include "support/FileText.h"
#include "support/RunBinary.h"
#include "support/TempFolder.h"
#include "support/TmuxSession.h"
#include "view/BoardView.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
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

// A line of the pane (UTF-8) as its cells' characters.
std::u32string paneRow(const std::string& line) {
    std::u32string out;
    for (std::size_t i = 0; i < line.size();) {
        const auto byte = static_cast<unsigned char>(line[i]);
        const int length = byte < 0x80 ? 1 : byte < 0xe0 ? 2 : byte < 0xf0 ? 3 : 4;
        char32_t code = length == 1 ? byte : byte & (0xff >> (length + 1));
        for (int k = 1; k < length && i + k < line.size(); ++k) {
            code = (code << 6) | (static_cast<unsigned char>(line[i + k]) & 0x3f);
        }
        out += code;
        i += static_cast<std::size_t>(length);
    }
    return out;
}

TEST(TerminalHost, TheMarksReadAsXAndOAtTheirBoxes) {
    for (const auto& [columns, rows] : {std::pair{80, 25}, std::pair{100, 30}}) {
        SCOPED_TRACE(columns);
        const test::TempFolder folder{"terminal-marks"};
        const fs::path dir{folder.path()};
        test::writeFile(dir / "keys", std::string(boardKeys) + "111\n222\n");
        TmuxSession tmux("marks",
                         command(dir, "--terminal-graphics symbols --keys keys --transcript t"),
                         columns, rows);
        const std::string pane = tmux.settle(1500, TmuxSession::Skip::withEscape);
        std::vector<std::u32string> cells;
        for (const std::string& line : lines(pane)) {
            cells.push_back(paneRow(line));
        }
        // The boards' place in the pane, by board 1's label (text cell 37 of row 3).
        int left = -1;
        int top = -1;
        for (std::size_t row = 0; row < cells.size() && top < 0; ++row) {
            const std::size_t at = cells[row].find(U"(1)");
            if (at != std::u32string::npos) {
                left = static_cast<int>(at) - 36 * 2;
                top = static_cast<int>(row) - 2;
            }
        }
        ASSERT_GE(top, 0) << pane;
        // The X's typed and the O's the transcript tells, each at its box's centre.
        std::vector<std::pair<char32_t, std::string>> marks{{U'X', "111"}, {U'X', "222"}};
        std::istringstream transcript(test::readFile(dir / "t"));
        for (std::string line; std::getline(transcript, line);) {
            const std::size_t told = line.find("takes box");
            int row = 0;
            int column = 0;
            int board = 0;
            if (told != std::string::npos &&
                std::istringstream(line.substr(told + 9)) >> row >> column >> board) {
                marks.push_back({U'O', std::to_string(row * 100 + column * 10 + board)});
            }
        }
        ASSERT_EQ(marks.size(), 4U) << test::readFile(dir / "t");
        int letters = 0;
        for (const std::u32string& row : cells) {
            for (const char32_t c : row.substr(0, row.find(U"Which"))) {
                letters += c == U'X' || c == U'O' ? 1 : 0;
            }
        }
        EXPECT_EQ(letters, 4) << pane;
        for (const auto& [letter, box] : marks) {
            const raster::Point at = boxOrigin(box[0] - '0', box[1] - '0', box[2] - '0');
            const int column = left + (at.x + 5) * 2 / 8;
            const int row = top + (at.y + 4) / 8;
            ASSERT_LT(row, static_cast<int>(cells.size()));
            EXPECT_EQ(
                cells[static_cast<std::size_t>(row)].substr(static_cast<std::size_t>(column), 1),
                std::u32string(1, letter))
                << box << " in\n"
                << pane;
        }
    }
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
