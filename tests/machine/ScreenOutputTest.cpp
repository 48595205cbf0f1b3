// What front ends and files show of the machine: colours, dumps and the transcript.
#include "frontend/OutputFiles.h"
#include "frontend/headless/private/HeadlessHost.h"
#include "machine/ScreenImage.h"
#include "support/PngReader.h"
#include "support/RunBinary.h"
#include "support/TestHost.h"

#include <gtest/gtest.h>

namespace ttt3d::machine {
namespace {

using test::TestMachine;

std::uint32_t rgbAt(const RgbImage& image, int x, int y) {
    // The cast widens y before it is multiplied, so the offset is worked out as a std::size_t.
    const std::size_t at = (static_cast<std::size_t>(y) * image.width + x) * 3;
    // The red byte comes first, so the result reads like the 0xRRGGBB constants in the tables
    // below.
    return (image.rgb[at] << 16) | (image.rgb[at + 1] << 8) | image.rgb[at + 2];
}

TEST(ScreenImage, PalettesAndBackgroundPickTheAdapterColours) {
    const struct {
        int background, palette;
        std::uint32_t shown[4];
    } cases[] = {
        {0, 0, {0x000000, 0x00AA00, 0xAA0000, 0xAA5500}},
        {1, 0, {0x0000AA, 0x00AA00, 0xAA0000, 0xAA5500}},
        {1, 1, {0x0000AA, 0x00AAAA, 0xAA00AA, 0xAAAAAA}},
    };
    // The first two cases differ in background alone and change only colour 0. The last two differ
    // in palette alone and change only colours 1 to 3.
    for (const auto& c : cases) {
        TestMachine t;
        t.machine->graphics.setGraphicsMode();
        t.machine->graphics.setBackgroundAndPalette(c.background, c.palette);
        for (int colour = 1; colour < 4; ++colour) {
            // Each colour is put in the column of the same number, so the check below can use the
            // colour as its x.
            raster::setPixel(t.machine->screen.canvas, colour, 0, colour);
        }
        RgbImage image;
        renderScreen(t.machine->screen, image);
        ASSERT_EQ(image.width, 320);
        ASSERT_EQ(image.height, 200);
        for (int colour = 0; colour < 4; ++colour) {
            EXPECT_EQ(rgbAt(image, colour, 0), c.shown[colour]) << c.palette << "/" << colour;
        }
    }
}

TEST(ScreenImage, TextScreenIs640By200InItsCellColours) {
    TestMachine t;
    t.machine->console.setTextMode();
    t.machine->console.setTextColour(1, 4, 0);
    // The clear must follow setTextColour, because it is what spreads the new background over
    // cells that are not printed on.
    t.machine->console.clearScreen();
    t.machine->console.printText("#");
    RgbImage image;
    renderScreen(t.machine->screen, image);
    ASSERT_EQ(image.width, 640);
    int ink = 0;
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            const std::uint32_t c = rgbAt(image, x, y);
            EXPECT_TRUE(c == 0x0000AA || c == 0xAA0000);
            ink += c == 0x0000AA;
        }
    }
    // Without this a cell of plain background would pass the loop above.
    EXPECT_GT(ink, 0);
    EXPECT_EQ(rgbAt(image, 639, 199), 0xAA0000u);
}

TEST(ScreenImage, TextOfTheGraphicsScreenIsWhatWasLastPrinted) {
    TestMachine t;
    t.machine->graphics.setGraphicsMode();
    t.machine->console.locate(2, 39);
    t.machine->console.printText("abc  ");
    const std::string text = screenText(t.machine->screen);
    // Row 1 is empty and gives a bare line end. Row 2 keeps its 38 leading blanks, and the c that
    // did not fit is on row 3.
    EXPECT_EQ(text.substr(0, 1 + 41), "\n" + std::string(38, ' ') + "ab\n");
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 25);
    t.machine->console.clearScreen();
    // Clearing empties the text record as well as the picture, leaving 25 bare line ends.
    EXPECT_EQ(screenText(t.machine->screen), std::string(25, '\n'));
}

TEST(GraphicsScreen, BadArgumentsAreError5) {
    const struct {
        const char* what;
        void (*call)(GraphicsScreen&);
    } cases[] = {
        {"unknown command", [](GraphicsScreen& g) { g.drawCommands("u10x5"); }},
        {"missing number", [](GraphicsScreen& g) { g.drawCommands("bu"); }},
        {"colour 4", [](GraphicsScreen& g) { g.drawCommands("c4"); }},
        {"line colour", [](GraphicsScreen& g) { g.drawLine(0, 0, 5, 5, 4); }},
        {"palette 2", [](GraphicsScreen& g) { g.setBackgroundAndPalette(0, 2); }},
        {"background 16", [](GraphicsScreen& g) { g.setBackgroundAndPalette(16, 0); }},
        {"fill colour", [](GraphicsScreen& g) { g.paint(5, 5, 7); }},
        {"music", [](GraphicsScreen& g) { g.playMusic("MBQ"); }},
    };
    for (const auto& c : cases) {
        // A fresh machine for each case keeps a refused call from affecting the next one.
        TestMachine t;
        t.machine->errors.install(&test::throwPlatformError, nullptr);
        t.machine->graphics.setGraphicsMode();
        // The 105 is 100 plus error 5. The case name in the message tells which call behaved
        // differently.
        EXPECT_EQ(t.run([&](Machine& m) { c.call(m.graphics); }), 105) << c.what;
    }
}

TEST(GraphicsScreen, DrawingOffTheScreenIsClipped) {
    TestMachine t;
    t.machine->errors.install(&test::throwPlatformError, nullptr);
    t.machine->graphics.setGraphicsMode();
    EXPECT_EQ(t.run([](Machine& m) { m.graphics.drawLine(-50, 100, 400, 100); }), -1);
    // No colour was given, so the line is drawn in colour 3. Checking columns 0 and 319 shows that
    // clipping keeps the part that crosses the full width.
    EXPECT_EQ(raster::pixel(t.machine->screen.canvas, 0, 100), 3);
    EXPECT_EQ(raster::pixel(t.machine->screen.canvas, 319, 100), 3);
}

// A machine on the headless host, with its transcript and dumps going to a folder of its own. The
// keys are fixed at the start, and the files are read back once the run is over.
struct OutputRun {
    OutputRun(const std::string& name, const std::string& keys) : dir(test::freshFolder(name)) {
        frontend::OutputOptions options;
        options.transcript = (dir / "transcript.txt").string();
        options.dumpDir = (dir / "dumps").string();
        std::string error;
        // The files are opened before the host and machine exist, so output from their very start
        // has somewhere to go.
        EXPECT_TRUE(files.open(options, error)) << error;
        bytes = std::make_unique<frontend::StringKeyBytes>(keys);
        host = std::make_unique<headless::HeadlessHost>(*bytes, files);
        machine = std::make_unique<Machine>(*host);
    }
    std::vector<std::string> transcript() {
        // finish() comes before the read because the last line may still be open: "still open at
        // the end" below has no line end of its own.
        files.finish(host->now());
        std::vector<std::string> lines;
        std::stringstream in(test::readFile(dir / "transcript.txt"));
        for (std::string line; std::getline(in, line);) {
            lines.push_back(line);
        }
        return lines;
    }
    std::filesystem::path dir;
    // Members are destroyed in reverse order, so the machine goes before the host it refers to,
    // and the host before the key bytes and files it was given. Keep this order when adding
    // members.
    frontend::OutputFiles files{&media::writePng};
    std::unique_ptr<frontend::StringKeyBytes> bytes;
    std::unique_ptr<headless::HeadlessHost> host;
    std::unique_ptr<Machine> machine;
};

TEST(OutputFiles, TranscriptLinesEndWhereTheScreenSaysSo) {
    OutputRun run("transcript", "42\n");
    TextConsole& c = run.machine->console;
    run.machine->graphics.setGraphicsMode();
    c.printText("ZUVOV takes box ");
    // A number prints with a sign place before it and a blank after it, which is why two blanks
    // separate the numbers in the expected line. The blank after the 3 is dropped at the line end.
    c.printNumber(2);
    c.printNumber(2);
    c.printNumber(3, LineEnd::newLine);
    c.printText(std::string(30, ' '), LineEnd::newLine); // blanks only: no line
    // Six columns are left from 35 to 40, so "wraps " ends row 1 and "at the edge" goes on row 2.
    // The transcript still shows one line.
    c.locate(1, 35);
    c.printText("wraps at the edge"); // a wrap does not end the line
    c.locate(23, 3);                  // a locate does
    // The question, its "? " and the typed 42 make up one transcript line.
    c.inputLine("Which box [RCB]");
    c.printText("still open at the end   ");
    EXPECT_EQ(run.transcript(),
              (std::vector<std::string>{"ZUVOV takes box  2  2  3", "wraps at the edge",
                                        "Which box [RCB]? 42", "still open at the end"}));
}

TEST(OutputFiles, DumpsAreNumberedAtEachInputAndPause) {
    OutputRun run("dumps", "x\n");
    run.machine->console.setTextMode();
    run.machine->console.printText("first");
    // The pause makes dump 0001, the input dump 0002 and the direct call to dump() 0003, so the
    // order of these three steps fixes the numbers checked below.
    run.machine->pause(10);
    run.machine->console.inputLine("");
    run.files.dump();
    for (const char* name : {"0001", "0002", "0003"}) {
        EXPECT_TRUE(std::filesystem::exists(run.dir / "dumps" / (std::string(name) + ".txt")));
        RgbImage image;
        EXPECT_TRUE(
            test::readPng((run.dir / "dumps" / (std::string(name) + ".png")).string(), image));
        // Dumps made in text mode are 640 pixels wide, so the width also shows that the image was
        // read.
        EXPECT_EQ(image.width, 640);
    }
    EXPECT_EQ(test::readFile(run.dir / "dumps" / "0001.txt").substr(0, 6), "first\n");
    // The question mark follows "first" because the input starts where printing stopped. The eight
    // characters of "first? x" and six line ends make the 14 compared.
    EXPECT_EQ(test::readFile(run.dir / "dumps" / "0003.txt").substr(0, 14), "first? x\n\n\n\n\n\n");
}

} // namespace
} // namespace ttt3d::machine
