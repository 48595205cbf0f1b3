#include "frontend/files/TranscriptFile.h"

#include "frontend/files/OutputFiles.h"
#include "frontend/headless/private/HeadlessHost.h"
#include "machine/Machine.h"
#include "support/RunBinary.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace ttt3d::frontend {
namespace {

// Named after the class it tests, so the suite reads TranscriptFile; the class itself is
// frontend::TranscriptFile.
class TranscriptFile : public test::TempFolderTest {};

// Lines come from the machine: where its console ends a line, so does the transcript.
TEST_F(TranscriptFile, LinesEndWhereTheScreenSaysSo) {
    OutputFiles files;
    OutputOptions options;
    options.transcript = path("transcript.txt");
    std::string error;
    ASSERT_TRUE(files.open(options, error)) << error;
    StringKeyBytes keys("42\n");
    headless::HeadlessHost host(keys, files);
    auto machine = std::make_unique<machine::Machine>(host);
    machine::TextConsole& c = machine->console;
    machine->graphics.setGraphicsMode();
    c.printText("ZUVOV takes box ");
    c.printNumber(2);
    c.printNumber(2);
    c.printNumber(3, machine::LineEnd::newLine);
    c.printText(std::string(30, ' '), machine::LineEnd::newLine); // blanks only: no line
    c.locate(1, 35);
    c.printText("wraps at the edge"); // a wrap does not end the line
    c.locate(23, 3);                  // a locate does
    c.inputLine("Which box [RCB]");
    c.printText("still open at the end   ");
    files.finish(host.now());
    std::vector<std::string> lines;
    std::stringstream in(test::readFile(path("transcript.txt")));
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"ZUVOV takes box  2  2  3", "wraps at the edge",
                                               "Which box [RCB]? 42", "still open at the end"}));
}

// Plays `script` on the transcript: '|' is the start of an input, '\b' a Backspace, '\n' a
// line end, '#' the readout "R", anything else printed text. Returns what the file held at
// the last input.
std::string play(frontend::TranscriptFile& transcript, std::string_view script,
                 const std::string& file) {
    std::string atInput;
    while (!script.empty()) {
        const std::size_t end = script.find_first_of("|\b\n#");
        if (end != 0) {
            transcript.text(script.substr(0, end));
        }
        if (end == std::string_view::npos) {
            break;
        }
        if (script[end] == '|') {
            transcript.inputBegins();
            atInput = test::readFile(file);
        } else if (script[end] == '\b') {
            transcript.eraseLast();
        } else if (script[end] == '#') {
            transcript.readout("R\n");
        } else {
            transcript.lineEnded();
        }
        script.remove_prefix(end + 1);
    }
    return atInput;
}

// Trailing blanks go; what the file holds already (the question, written when the input
// begins, for whoever reads it live) stays, and so do the blanks before it.
TEST_F(TranscriptFile, TrailingBlanksGoButWhatIsWrittenStays) {
    const struct {
        const char* script;
        const char* atInput;
        const char* written;
    } cases[] = {
        {"a b  \n", "", "a b\n"},
        {"   \n\n", "", ""},
        {"Name? |Ann  \n", "Name?", "Name? Ann\n"},
        {"Name? |\n", "Name?", "Name?\n"},
        {"Name? |Anx\bn\n", "Name?", "Name? Ann\n"},
        {"Name? |A\b\b\b\n", "Name?", "Name?\n"},
        {"   |x\n", "", "   x\n"},
        {"first\nName? |", "first\nName?", "first\nName?\n"},
        {"still open  ", "", "still open\n"},
        // A readout stands on lines of its own; a question it breaks is asked again after it.
        {"#Name? |Ann\n", "R\nName?", "R\nName? Ann\n"},
        {"Na#me? |Ann\n", "R\nName?", "R\nName? Ann\n"},
        {"Name? |A#n\bnn\n", "Name?", "Name?\nR\nName? Ann\n"},
        // ...with what was typed so far; taking that back writes the answer whole again.
        {"Which box [RCB]? |13#1\n", "Which box [RCB]?",
         "Which box [RCB]?\nR\nWhich box [RCB]? 131\n"},
        {"Name? |AB#\b\bCy\n", "Name?", "Name?\nR\nName? AB\nName? Cy\n"},
        {"Name? |AB#\b\b#C\n", "Name?", "Name?\nR\nName? AB\nR\nName? C\n"},
    };
    for (const auto& c : cases) {
        const std::string file = path("transcript.txt");
        WriteFailures failures;
        frontend::TranscriptFile transcript(failures);
        std::string error;
        ASSERT_TRUE(transcript.open(file, error)) << error;
        EXPECT_EQ(play(transcript, c.script, file), c.atInput) << c.script;
        transcript.finish();
        EXPECT_EQ(test::readFile(file), c.written) << c.script;
        EXPECT_EQ(failures.exitStatus(0), 0) << c.script;
    }
}

// On a terminal that echoes nothing, each key shows as it is typed (blanks too, which then
// stay) and each Backspace takes back one typed character on the screen, never the question.
TEST_F(TranscriptFile, TypingAtOnceShowsEachKeyAndBackspace) {
    const std::string file = path("typed.txt");
    WriteFailures failures;
    frontend::TranscriptFile transcript(failures);
    std::string error;
    ASSERT_TRUE(transcript.open(file, error)) << error;
    transcript.writeTypingAtOnce();
    play(transcript, "Name? |A", file);
    EXPECT_EQ(test::readFile(file), "Name? A");
    play(transcript, "\b\bBo  \nnext  |", file);
    // The readout breaks the typed line, which is shown again whole after it.
    play(transcript, "x#\by\n", file);
    transcript.finish();
    EXPECT_EQ(test::readFile(file), "Name? A\b \bBo  \nnext  x\nR\nnext  x\b \by\n");
}

} // namespace
} // namespace ttt3d::frontend
