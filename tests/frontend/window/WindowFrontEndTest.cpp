// The window front end run with small programs of the tests' own: how it starts, ends, reads
// keys, records them and plays sound.
#include "WindowTestSupport.h"

#include "frontend/speaker/Speaker.h"
#include "frontend/window/Monitor.h"
#include "frontend/window/WindowFrontEnd.h"
#include "machine/Machine.h"
#include "machine/ScreenImage.h"
#include "support/FileText.h"
#include "support/LineCount.h"
#include "support/WavReader.h"
#include "view/BoardView.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ttt3d::window {
namespace {

using windowtest::Child;
using windowtest::millisecondsNow;

// The programs run in a child process; what they need is set before the fork.
int readyPipe[2] = {-1, -1};
std::string resultPath;

// Tells the test that the program is about to enter the state it is to be caught in.
void tellReady() {
    const char byte = 'r';
    [[maybe_unused]] const ssize_t written = write(readyPipe[1], &byte, 1);
}

void writeResult(std::string_view text) {
    std::ofstream out(resultPath, std::ios::app);
    out << text << '\n';
}

void pausingProgram(machine::Machine& machine) {
    machine.console.printText("PAUSING");
    tellReady();
    machine.pause(100'000);
}

void musicWaitingProgram(machine::Machine& machine) {
    tellReady();
    // Far more notes than the queue holds: the call waits for room as they play.
    machine.music.play("MB T120 L4 O2 CDEFGABCDEFGABCDEFGABCDEFGABCDEFGAB");
}

void inputProgram(machine::Machine& machine) {
    machine.console.locate(5, 5);
    tellReady();
    machine.console.inputLine("Your name");
}

// Reads lines until "end" and writes each to the result file.
void echoProgram(machine::Machine& machine) {
    for (;;) {
        const std::string_view line = machine.console.inputLine("Say");
        writeResult(line);
        if (line == "end") {
            return;
        }
    }
}

void pausingThenEchoProgram(machine::Machine& machine) {
    tellReady();
    machine.pause(3000);
    tellReady();
    echoProgram(machine);
}

// Long waits, then lines: Escape skips every wait up to the first line.
void skippableProgram(machine::Machine& machine) {
    machine.music.play("MB T120 L4 O2 CDEFGABCDEFGABCDEFGAB");
    tellReady();
    machine.pause(100'000);
    machine.pause(100'000);
    writeResult("waited");
    echoProgram(machine);
}

void lastWordsProgram(machine::Machine& machine) {
    machine.console.setTextColour(14, 1, 4);
    machine.console.clearScreen();
    machine.console.printText("GOODBYE FOR NOW", machine::LineEnd::newLine);
    tellReady();
    machine.endProgram();
}

// Waits for input with the cursor hidden, so the window shows exactly what the dump taken as
// the input begins holds.
// Held in a pause rather than at an input, where the cursor would blink over the picture.
void showReference(machine::Machine& machine) {
    tellReady();
    machine.pause(600'000);
}

void graphicsPicture(machine::Machine& machine) {
    machine.graphics.setGraphicsMode();
    machine.graphics.setBackgroundAndPalette(1, 0);
    for (int i = 0; i < 40; ++i) {
        machine.graphics.drawLine(i * 8, 0, 319 - i * 8, 199, i % 4);
    }
    machine.graphics.drawEllipse(160, 100, 60, 2, 0.5);
    machine.graphics.paint(160, 100, 3, 2);
    machine.console.locate(24, 2, machine::CursorChange::hide);
    machine.console.printText("Pixels");
    showReference(machine);
}

void textPicture(machine::Machine& machine) {
    machine.console.hideKeyLine();
    machine.console.setTextColour(14, 1, 4);
    machine.console.clearScreen();
    for (int row = 1; row <= 24; ++row) {
        machine.console.setTextColour(row % 16, (row / 2) % 8);
        machine.console.locate(row, row * 2, machine::CursorChange::hide);
        machine.console.printText("3-D TIC-TAC-TOE #@%&");
    }
    machine.console.locate(25, 70, machine::CursorChange::hide);
    showReference(machine);
}

// The game's screen: the boards, an X, a blinking O and a message.
void boardPicture(machine::Machine& machine) {
    machine.graphics.setGraphicsMode();
    drawBoards(machine);
    drawMark(machine, 1, 1, 1, MarkMode::markX);
    drawMark(machine, 2, 3, 2, MarkMode::markO);
    machine.console.locate(23, 1, machine::CursorChange::hide);
    machine.console.printText("ZUVOV takes box 2 3 2");
    // A pause, not an input: no cursor blinks into the picture.
    tellReady();
    machine.pause(100'000);
}

// An O blinks in its box, between pauses in which the test starts and ends its count.
void blinkProgram(machine::Machine& machine) {
    machine.graphics.setGraphicsMode();
    drawBoards(machine);
    tellReady();
    machine.pause(1000);
    drawMark(machine, 2, 3, 2, MarkMode::markO);
    tellReady();
    machine.pause(100'000);
}

void cursorProgram(machine::Machine& machine) {
    machine.console.locate(5, 10, machine::CursorChange::show);
    tellReady();
    machine.console.inputLine("Name");
}

// Every native pixel of `native` against the window's pixel under its centre, the picture
// filling the 4:3 rectangle `width` x `height` at (left, top) of the window.
int differingPixels(const machine::RgbImage& native, const machine::RgbImage& shot, int left,
                    int top, int width, int height) {
    int differing = 0;
    for (int y = 0; y < native.height; ++y) {
        for (int x = 0; x < native.width; ++x) {
            const int wx = left + static_cast<int>((x + 0.5) * width / native.width);
            const int wy = top + static_cast<int>((y + 0.5) * height / native.height);
            const std::size_t a = (static_cast<std::size_t>(y) * native.width + x) * 3;
            const std::size_t b = (static_cast<std::size_t>(wy) * shot.width + wx) * 3;
            if (native.rgb[a] != shot.rgb[b] || native.rgb[a + 1] != shot.rgb[b + 1] ||
                native.rgb[a + 2] != shot.rgb[b + 2]) {
                ++differing;
            }
        }
    }
    return differing;
}

// The text screen's picture with the cursor drawn in (grey, as on a fresh screen) at the
// 1-based row and column.
machine::RgbImage withCursor(const machine::RgbImage& native, int row, int column) {
    machine::RgbImage underlined = native;
    for (int y = (row - 1) * 8 + 6; y < row * 8; ++y) {
        for (int x = (column - 1) * 8; x < column * 8; ++x) {
            for (int c = 0; c < 3; ++c) {
                underlined.rgb[(static_cast<std::size_t>(y) * native.width + x) * 3 + c] = 0xAA;
            }
        }
    }
    return underlined;
}

class WindowFrontEnd : public windowtest::WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        ASSERT_EQ(pipe(readyPipe), 0);
        resultPath = dir.file("result.txt");
    }
    void TearDown() override {
        for (int& fd : readyPipe) {
            if (fd >= 0) {
                close(fd);
                fd = -1;
            }
        }
    }

    // Starts the program in a window; the options get the test's own folder for files.
    void start(frontend::Program program, WindowOptions options = {},
               const std::string& audioDriver = "dummy") {
        audio = dir.file("audio.raw");
        child.start(display.name(), dir.file("stderr.txt"), [=, this] {
            setenv("SDL_AUDIODRIVER", audioDriver.c_str(), 1);
            if (!renderer.empty()) {
                setenv("SDL_RENDER_DRIVER", renderer.c_str(), 1);
            }
            setenv("SDL_DISKAUDIOFILE", audio.c_str(), 1);
            if (chdir(dir.path().c_str()) != 0) {
                return 99;
            }
            WindowOptions titled = options;
            titled.title = "3-D Tic-Tac-Toe";
            return runWindow(titled, program);
        });
    }

    bool waitReady(int timeoutMs = 10000) {
        pollfd readable{readyPipe[0], POLLIN, 0};
        if (poll(&readable, 1, timeoutMs) <= 0) {
            return false;
        }
        char byte = 0;
        return read(readyPipe[0], &byte, 1) == 1;
    }

    unsigned long window() { return x.findWindow(child.pid(), 10000); }
    std::string errors() { return windowtest::readFile(dir.file("stderr.txt")); }

    Child child;
    std::string audio;
    std::string renderer;
};

TEST_F(WindowFrontEnd, WithoutADisplayItSaysSoInOneLineAndEndsWithStatus1) {
    child.start("", dir.file("stderr.txt"), [] { return runWindow({}, &pausingProgram); });
    int status = -1;
    ASSERT_TRUE(child.wait(10000, status));
    EXPECT_EQ(status, 1);
    const std::string text = errors();
    EXPECT_NE(text.find("--headless"), std::string::npos) << text;
    EXPECT_EQ(text.find('\n'), text.size() - 1) << text;
}

// The window shares the headless check (PathClashTest): links, also to a file not made yet.
TEST_F(WindowFrontEnd, TwoOptionsReachingOneFileThroughLinksAreRefusedWithStatus2) {
    const struct {
        const char* transcript;
        const char* audioOut;
        const char* keysOut;
    } cases[] = {
        {"new", "", "dl"},
        {"dl2", "new", ""},
    };
    std::filesystem::create_symlink("new", dir.file("dl"));
    std::filesystem::create_symlink("dl", dir.file("dl2"));
    for (const auto& c : cases) {
        WindowOptions options;
        options.run.outputs = {c.transcript, "", c.audioOut, c.keysOut};
        const std::string folder = dir.path();
        child.start(display.name(), dir.file("stderr.txt"), [=] {
            return chdir(folder.c_str()) == 0 ? runWindow(options, &pausingProgram) : 99;
        });
        int status = -1;
        ASSERT_TRUE(child.wait(10000, status));
        EXPECT_EQ(status, 2) << c.transcript;
        const std::string text = errors();
        EXPECT_NE(text.find("name the same file"), std::string::npos) << text;
        EXPECT_EQ(text.find('\n'), text.size() - 1) << text;
        EXPECT_FALSE(std::filesystem::exists(dir.file("new"))) << c.transcript;
    }
}

struct Ending {
    const char* name;
    frontend::Program program;
    int signal; // 0: the window is closed, or Ctrl+Q pressed
    const char* transcript;
    bool pipedKeys = false; // the keys come from a pipe that stays open and gives none
    bool ctrlQ = false;
};

void PrintTo(const Ending& ending, std::ostream* out) {
    *out << ending.name;
}

class WindowFrontEndEndingTest : public WindowFrontEnd,
                                 public ::testing::WithParamInterface<Ending> {};

// Closing the window is the player's way out (status 0); a signal is a script's or the
// system's, and the status tells it apart. Either way the files are complete.
TEST_P(WindowFrontEndEndingTest, EndsAtOnceWithTheFilesComplete) {
    WindowOptions options;
    options.run.outputs.transcript = dir.file("transcript.txt");
    options.run.outputs.audioOut = dir.file("speaker.wav");
    int keysWriter = -1;
    if (GetParam().pipedKeys) {
        options.run.keysFile = dir.file("keys.pipe");
        ASSERT_EQ(mkfifo(options.run.keysFile.c_str(), 0600), 0);
        // Read and write: the pipe has a writer from here on without waiting for a reader.
        keysWriter = open(options.run.keysFile.c_str(), O_RDWR);
        ASSERT_GE(keysWriter, 0);
    }
    start(GetParam().program, options);
    ASSERT_TRUE(waitReady());
    const unsigned long shown = window();
    ASSERT_NE(shown, 0u);
    // Let the program settle into its wait.
    usleep(300'000);
    ASSERT_TRUE(child.running());
    const double asked = millisecondsNow();
    if (GetParam().signal != 0) {
        kill(child.pid(), GetParam().signal);
    } else if (GetParam().ctrlQ) {
        ASSERT_TRUE(x.type(shown, "ctrl+q"));
    } else {
        x.requestClose(shown);
    }
    int status = -1;
    ASSERT_TRUE(child.wait(5000, status));
    const double took = millisecondsNow() - asked;
    EXPECT_EQ(status, GetParam().signal == 0 ? 0 : 128 + GetParam().signal) << errors();
    // At once: well within a second even on a loaded machine (quiet, it takes a few ms).
    EXPECT_LT(took, 1000.0);
    EXPECT_EQ(windowtest::readFile(dir.file("transcript.txt")), GetParam().transcript);
    const std::string wav = windowtest::readFile(dir.file("speaker.wav"));
    ASSERT_GE(wav.size(), 44u);
    std::uint32_t dataBytes = 0;
    std::memcpy(&dataBytes, wav.data() + 40, 4);
    EXPECT_EQ(dataBytes, wav.size() - 44) << "the header counts every sample written";
    if (keysWriter >= 0) {
        close(keysWriter);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Moments, WindowFrontEndEndingTest,
    ::testing::Values(
        Ending{"ClosedInAPause", &pausingProgram, 0, "PAUSING\n"},
        Ending{"ClosedInAMusicWait", &musicWaitingProgram, 0, ""},
        Ending{"TerminatedInInput", &inputProgram, SIGTERM, "Your name?\n"},
        Ending{"InterruptedInInput", &inputProgram, SIGINT, "Your name?\n"},
        Ending{"HungUpInInput", &inputProgram, SIGHUP, "Your name?\n"},
        Ending{"TerminatedInAPause", &pausingProgram, SIGTERM, "PAUSING\n"},
        Ending{"InterruptedInAPause", &pausingProgram, SIGINT, "PAUSING\n"},
        Ending{"HungUpInAMusicWait", &musicWaitingProgram, SIGHUP, ""},
        Ending{"TerminatedWaitingForPipedKeys", &inputProgram, SIGTERM, "Your name?\n", true},
        Ending{"CtrlQInAPause", &pausingProgram, 0, "PAUSING\n", false, true},
        Ending{"CtrlQInInput", &inputProgram, 0, "Your name?\n", false, true},
        Ending{"CtrlQOnTheLastWords", &lastWordsProgram, 0, "GOODBYE FOR NOW\n", false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The open of a pipe waits for its other end, before the window opens: a stop signal ends that
// wait too, with 128 + its number, the transcript left empty when it was opened before.
TEST_F(WindowFrontEnd, AStopSignalEndsTheWaitForAPipesOtherEnd) {
    const struct {
        const char* name;
        void (*usePipe)(WindowOptions& options, const std::string& path);
        int signal;
        bool transcriptOpenedFirst;
    } cases[] = {
        {"keys", [](WindowOptions& o, const std::string& path) { o.run.keysFile = path; }, SIGHUP,
         false},
        {"audio-out",
         [](WindowOptions& o, const std::string& path) { o.run.outputs.audioOut = path; }, SIGTERM,
         true},
        {"record", [](WindowOptions& o, const std::string& path) { o.run.outputs.keysOut = path; },
         SIGINT, true},
    };
    for (const auto& c : cases) {
        const std::string pipePath = dir.file(std::string(c.name) + ".pipe");
        ASSERT_EQ(mkfifo(pipePath.c_str(), 0600), 0);
        WindowOptions options;
        options.run.outputs.transcript = dir.file(std::string(c.name) + ".txt");
        c.usePipe(options, pipePath);
        start(&inputProgram, options);
        usleep(300'000);
        ASSERT_TRUE(child.running()) << c.name;
        kill(child.pid(), c.signal);
        int status = -1;
        ASSERT_TRUE(child.wait(5000, status)) << c.name;
        EXPECT_EQ(status, 128 + c.signal) << c.name << errors();
        EXPECT_EQ(std::filesystem::exists(options.run.outputs.transcript), c.transcriptOpenedFirst)
            << c.name;
        EXPECT_EQ(windowtest::readFile(options.run.outputs.transcript), "") << c.name;
    }
}

enum class Loss { serverEnds, windowDestroyed, clientKilled };

// The display cannot come back, but the files written so far can still be made whole.
TEST_F(WindowFrontEnd, ADisplayThatGoesAwayEndsWithStatus1InOneLineAndTheFilesComplete) {
    for (const Loss loss : {Loss::windowDestroyed, Loss::clientKilled, Loss::serverEnds}) {
        WindowOptions options;
        options.run.outputs.transcript = dir.file("transcript.txt");
        options.run.outputs.audioOut = dir.file("speaker.wav");
        start(&pausingProgram, options);
        ASSERT_TRUE(waitReady());
        const unsigned long shown = window();
        ASSERT_NE(shown, 0u);
        usleep(300'000);
        switch (loss) {
        case Loss::windowDestroyed:
            x.destroy(shown);
            break;
        case Loss::clientKilled:
            x.killClient(shown);
            break;
        case Loss::serverEnds:
            x.close();
            display.stop();
            break;
        }
        int status = -1;
        ASSERT_TRUE(child.wait(5000, status));
        EXPECT_EQ(status, 1) << static_cast<int>(loss);
        const std::string text = errors();
        EXPECT_EQ(test::lineCount(text), 1u) << text;
        EXPECT_EQ(windowtest::readFile(dir.file("transcript.txt")), "PAUSING\n");
        const std::string wav = windowtest::readFile(dir.file("speaker.wav"));
        ASSERT_GE(wav.size(), 44u);
        std::uint32_t dataBytes = 0;
        std::memcpy(&dataBytes, wav.data() + 40, 4);
        EXPECT_EQ(dataBytes, wav.size() - 44) << static_cast<int>(loss);
    }
}

TEST_F(WindowFrontEnd, WindowHasTheGamesTitleAndTheSizeTheScaleAsks) {
    WindowOptions options;
    options.scale = 2;
    start(&pausingProgram, options);
    ASSERT_TRUE(waitReady());
    const unsigned long shown = window();
    ASSERT_NE(shown, 0u);
    EXPECT_EQ(x.title(shown), "3-D Tic-Tac-Toe");
    int width = 0;
    int height = 0;
    ASSERT_TRUE(x.size(shown, width, height));
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 480);
}

struct Picture {
    const char* name;
    frontend::Program program;
    int scale;
    const char* renderer; // SDL's renderer by name, null for the front end's own choice
};

void PrintTo(const Picture& picture, std::ostream* out) {
    *out << picture.name;
}

class WindowFrontEndPictureTest : public WindowFrontEnd,
                                  public ::testing::WithParamInterface<Picture> {};

// Whole multiples for both directions: the centre of every native pixel shows its colour
// exactly, however the rest of the 4:3 stretch was filtered.
TEST_P(WindowFrontEndPictureTest, CentreOfEveryNativePixelShowsItsColour) {
    WindowOptions options;
    options.scale = GetParam().scale;
    options.run.outputs.dumpDir = dir.file("dumps");
    if (GetParam().renderer != nullptr) {
        renderer = GetParam().renderer;
    }
    start(GetParam().program, options);
    ASSERT_TRUE(waitReady());
    const unsigned long shown = window();
    ASSERT_NE(shown, 0u);
    machine::RgbImage native;
    ASSERT_TRUE(windowtest::readWholePng(dir.file("dumps/0001.png"), native));
    const int width = 320 * GetParam().scale;
    const int height = 240 * GetParam().scale;
    machine::RgbImage shot;
    const bool matched = x.captureUntil(shown, shot, [&](const machine::RgbImage& picture) {
        return picture.width == width && picture.height == height &&
               differingPixels(native, picture, 0, 0, width, height) == 0;
    });
    ASSERT_EQ(shot.width, width);
    ASSERT_EQ(shot.height, height);
    EXPECT_TRUE(matched) << differingPixels(native, shot, 0, 0, width, height)
                         << " native pixels differ in the last frame presented";
}

INSTANTIATE_TEST_SUITE_P(
    Screens, WindowFrontEndPictureTest,
    ::testing::Values(Picture{"GraphicsAtScale2", &graphicsPicture, 2, nullptr},
                      Picture{"GraphicsAtScale3", &graphicsPicture, 3, nullptr},
                      Picture{"TextAtScale2", &textPicture, 2, nullptr},
                      Picture{"TextAtScale4", &textPicture, 4, nullptr},
                      // What a HiDPI window gets.
                      Picture{"GraphicsAtScale3ByOpenGl", &graphicsPicture, 3, "opengl"},
                      Picture{"TextAtScale4ByOpenGl", &textPicture, 4, "opengl"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowFrontEnd, ResizedWindowLetterboxesInTheBorderColourOfTheTextScreen) {
    WindowOptions options;
    options.scale = 2;
    options.run.outputs.dumpDir = dir.file("dumps");
    start(&textPicture, options);
    ASSERT_TRUE(waitReady());
    const unsigned long shown = window();
    ASSERT_NE(shown, 0u);
    ASSERT_TRUE(x.resize(shown, 1000, 480));
    machine::RgbImage native;
    ASSERT_TRUE(windowtest::readWholePng(dir.file("dumps/0001.png"), native));
    // 640 x 480 in the middle; the border (red, 4) left and right of it.
    const auto at = [](const machine::RgbImage& shot, int px, int py) {
        const std::size_t i = (static_cast<std::size_t>(py) * shot.width + px) * 3;
        return (shot.rgb[i] << 16) | (shot.rgb[i + 1] << 8) | shot.rgb[i + 2];
    };
    machine::RgbImage shot;
    x.captureUntil(shown, shot, [&](const machine::RgbImage& picture) {
        return picture.width == 1000 && picture.height == 480 && at(picture, 5, 240) == 0xAA0000 &&
               at(picture, 994, 240) == 0xAA0000 &&
               differingPixels(native, picture, 180, 0, 640, 480) == 0;
    });
    ASSERT_EQ(shot.width, 1000);
    ASSERT_EQ(shot.height, 480);
    EXPECT_EQ(at(shot, 5, 240), 0xAA0000);
    EXPECT_EQ(at(shot, 994, 240), 0xAA0000);
    EXPECT_EQ(differingPixels(native, shot, 180, 0, 640, 480), 0);
}

// The cursor stands after "Name? ", in row 5, column 16, as the underline of its cell.
TEST_F(WindowFrontEnd, CursorBlinksWhereTheInputIsTyped) {
    WindowOptions options;
    options.scale = 2;
    options.run.outputs.dumpDir = dir.file("dumps");
    start(&cursorProgram, options);
    ASSERT_TRUE(waitReady());
    const unsigned long shown = window();
    ASSERT_NE(shown, 0u);
    usleep(200'000);
    machine::RgbImage native;
    ASSERT_TRUE(test::readPng(dir.file("dumps/0001.png"), native));
    const machine::RgbImage underlined = withCursor(native, 5, 16);
    int on = 0;
    int off = 0;
    machine::RgbImage lit;
    for (int shot = 0; shot < 12; ++shot) {
        machine::RgbImage picture;
        ASSERT_TRUE(x.capture(shown, picture));
        const int plain = differingPixels(native, picture, 0, 0, picture.width, picture.height);
        const int cursor =
            differingPixels(underlined, picture, 0, 0, picture.width, picture.height);
        ASSERT_TRUE(plain == 0 || cursor == 0) << plain << " and " << cursor;
        (plain == 0 ? off : on) += 1;
        if (cursor == 0) {
            lit = picture;
        }
        usleep(45'000);
    }
    EXPECT_GT(on, 0);
    EXPECT_GT(off, 0);
    ASSERT_GT(lit.width, 0);
    windowtest::expectMatchesGolden(windowtest::nativePicture(lit, native.width, native.height),
                                    "cursor");

    // Each blink draws the cursor's cell again, not the whole window, so it costs little.
    ASSERT_TRUE(x.watchFrames(shown));
    const double giveUp = millisecondsNow() + 5000;
    while (x.framesPresented() < 4 && millisecondsNow() < giveUp) {
        usleep(50'000);
    }
    EXPECT_GE(x.framesPresented(), 4);
    const windowtest::DrawnArea drawn = x.drawnArea();
    const int width = lit.width;
    const int height = lit.height;
    // The cell and as much around it as the window's filtering reaches.
    constexpr int reach = 3;
    EXPECT_GE(drawn.left, 15 * 8 * width / native.width - reach);
    EXPECT_LE(drawn.right, 16 * 8 * width / native.width + reach);
    EXPECT_GE(drawn.top, (4 * 8 + 6) * height / native.height - reach);
    EXPECT_LE(drawn.bottom, 5 * 8 * height / native.height + reach);
}

// Some ten seconds after the last key the cursor stops blinking and stays lit, so that a
// prompt left alone presents no frames at all; the next key sets it blinking again.
TEST_F(WindowFrontEnd, CursorRestsLitAfterTenSecondsWithoutAKeyAndAKeyWakesIt) {
    WindowOptions options;
    options.scale = 2;
    options.run.outputs.dumpDir = dir.file("dumps");
    start(&cursorProgram, options);
    ASSERT_TRUE(waitReady());
    const double ready = millisecondsNow();
    const unsigned long shown = window();
    ASSERT_NE(shown, 0u);
    ASSERT_TRUE(x.watchFrames(shown));
    // Resting: no frame for longer than eight blinks take.
    int frames = 0;
    double lastFrame = millisecondsNow();
    const double giveUp = ready + 40000;
    while (millisecondsNow() - lastFrame < 2000 && millisecondsNow() < giveUp) {
        usleep(20'000);
        if (const int seen = x.framesPresented(); seen != frames) {
            frames = seen;
            lastFrame = millisecondsNow();
        }
    }
    ASSERT_LT(millisecondsNow(), giveUp) << "the cursor never stopped blinking";
    EXPECT_GE(frames, 20) << "it blinked before it rested";
    EXPECT_GE(lastFrame - ready, 10000) << "it rested too soon";
    machine::RgbImage native;
    ASSERT_TRUE(test::readPng(dir.file("dumps/0001.png"), native));
    machine::RgbImage picture;
    ASSERT_TRUE(x.capture(shown, picture));
    EXPECT_EQ(
        differingPixels(withCursor(native, 5, 16), picture, 0, 0, picture.width, picture.height), 0)
        << "it rests lit";

    // The key typed is one frame; the blink that follows, the others.
    ASSERT_TRUE(x.type(shown, "a"));
    const int before = x.framesPresented();
    const double wakeGiveUp = millisecondsNow() + 5000;
    while (x.framesPresented() < before + 5 && millisecondsNow() < wakeGiveUp) {
        usleep(20'000);
    }
    EXPECT_GE(x.framesPresented(), before + 5);
}

// The blink's 15 steps, each an ellipse drawn and drawn over, last 10 ms each way: less than a
// frame. Each is held until a frame has shown it, so the window presents at least 30 frames.
TEST_F(WindowFrontEnd, EachStepOfTheBlinkIsShownInAFrameOfItsOwn) {
    start(&blinkProgram);
    ASSERT_TRUE(waitReady());
    const unsigned long shown = window();
    ASSERT_NE(shown, 0u);
    ASSERT_TRUE(x.watchFrames(shown));
    ASSERT_TRUE(waitReady(20000));
    EXPECT_GE(x.framesPresented(), 30);
}

// F9 steps from the monitor asked for through the others and back to colour: the window
// shows the screen's colours as shades of each phosphor, while the dumps stay in colour.
TEST_F(WindowFrontEnd, MonitorsShowShadesOfTheirPhosphorAndTheDumpsStayInColour) {
    WindowOptions options;
    options.scale = 2;
    options.monitor = window::Monitor::green;
    options.run.outputs.dumpDir = dir.file("dumps");
    start(&boardPicture, options);
    ASSERT_TRUE(waitReady());
    const unsigned long shown = window();
    ASSERT_NE(shown, 0u);
    machine::RgbImage native;
    ASSERT_TRUE(windowtest::readWholePng(dir.file("dumps/0001.png"), native));
    EXPECT_EQ(native.rgb[0], 0x00) << "the blue background";
    EXPECT_EQ(native.rgb[2], 0xAA) << "the blue background";
    for (const window::Monitor monitor : {window::Monitor::green, window::Monitor::amber,
                                          window::Monitor::white, window::Monitor::colour}) {
        const std::string name(window::monitorNames[static_cast<std::size_t>(monitor)]);
        SCOPED_TRACE(name);
        machine::RgbImage expected = native;
        window::showOn(monitor, expected);
        machine::RgbImage shot;
        EXPECT_TRUE(x.captureUntil(shown, shot, [&](const machine::RgbImage& picture) {
            return windowtest::nativePicture(picture, native.width, native.height).rgb ==
                   expected.rgb;
        }));
        if (monitor != window::Monitor::colour) {
            windowtest::expectMatchesGolden(
                windowtest::nativePicture(shot, native.width, native.height), "monitor-" + name);
        }
        ASSERT_TRUE(x.type(shown, "F9"));
    }
}

// The title, outside the screen, says that a key closes the window.
TEST_F(WindowFrontEnd, LastWordsStayUntilAKeyIsPressedAndTheTitleSaysSo) {
    start(&lastWordsProgram);
    ASSERT_TRUE(waitReady());
    const unsigned long shown = window();
    ASSERT_NE(shown, 0u);
    std::string title;
    for (const double until = millisecondsNow() + 5000; millisecondsNow() < until;) {
        title = x.title(shown);
        if (title != "3-D Tic-Tac-Toe") {
            break;
        }
        usleep(20'000);
    }
    EXPECT_EQ(title, "3-D Tic-Tac-Toe - press any key to close");
    usleep(300'000);
    ASSERT_TRUE(child.running());
    ASSERT_TRUE(x.type(shown, "space"));
    int status = -1;
    ASSERT_TRUE(child.wait(2000, status));
    EXPECT_EQ(status, 0);
}

TEST_F(WindowFrontEnd, KeysFileFeedsTheInputsThenTheKeyboardTakesOverAndAllIsRecorded) {
    const std::string keys = dir.file("keys.txt");
    test::writeFile(keys, "first\nsec");
    WindowOptions options;
    options.run.keysFile = keys;
    options.run.outputs.keysOut = dir.file("record.txt");
    options.run.outputs.transcript = dir.file("transcript.txt");
    start(&echoProgram, options);
    const unsigned long shown = window();
    ASSERT_NE(shown, 0u);
    for (const char* key : {"o", "n", "d", "Return", "x", "BackSpace", "e", "n", "d", "KP_Enter"}) {
        ASSERT_TRUE(x.type(shown, key));
    }
    int status = -1;
    ASSERT_TRUE(child.wait(5000, status)) << windowtest::readFile(resultPath);
    EXPECT_EQ(status, 0) << errors();
    EXPECT_EQ(windowtest::readFile(resultPath), "first\nsecond\nend\n");
    EXPECT_EQ(windowtest::readFile(dir.file("record.txt")), "first\nsecond\nx\bend\n");
    EXPECT_EQ(windowtest::readFile(dir.file("transcript.txt")),
              "Say? first\nSay? second\nSay? end\n");
}

// While the program is busy, 15 keys wait for the next input and the rest are lost.
TEST_F(WindowFrontEnd, KeysTypedWhileBusyWaitInATypeAheadBufferOf15) {
    start(&pausingThenEchoProgram);
    ASSERT_TRUE(waitReady());
    const unsigned long shown = window();
    ASSERT_NE(shown, 0u);
    for (const char* key : {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n",
                            "Return", "z", "z"}) {
        ASSERT_TRUE(x.type(shown, key));
    }
    const double typed = millisecondsNow();
    ASSERT_TRUE(waitReady(10000)); // the pause is over
    ASSERT_GT(millisecondsNow() - typed, 500.0) << "all was typed during the pause";
    // Keys typed before the buffer has been read would find it still full.
    ASSERT_TRUE(windowtest::waitForFile(resultPath, 5000));
    for (const char* key : {"e", "n", "d", "Return"}) {
        ASSERT_TRUE(x.type(shown, key));
    }
    int status = -1;
    EXPECT_TRUE(child.wait(5000, status));
    EXPECT_EQ(windowtest::readFile(resultPath), "abcdefghijklmn\nend\n");
}

// The test's display has no window manager: fullscreen on and off again leaves the window at
// its size and the picture filling it, as before, however often it is toggled.
TEST_F(WindowFrontEnd, FullscreenToggledTwiceWithoutAWindowManagerShowsThePictureAsBefore) {
    WindowOptions options;
    options.scale = 2;
    options.run.outputs.dumpDir = dir.file("dumps");
    start(&textPicture, options);
    ASSERT_TRUE(waitReady());
    const unsigned long shown = window();
    ASSERT_NE(shown, 0u);
    machine::RgbImage native;
    ASSERT_TRUE(windowtest::readWholePng(dir.file("dumps/0001.png"), native));
    const auto fitted = [&](const machine::RgbImage& picture) {
        return picture.width == 640 && picture.height == 480 &&
               differingPixels(native, picture, 0, 0, 640, 480) == 0;
    };
    machine::RgbImage shot;
    ASSERT_TRUE(x.captureUntil(shown, shot, fitted));
    for (int round = 1; round <= 2; ++round) {
        ASSERT_TRUE(x.type(shown, "F11"));
        x.captureUntil(
            shown, shot, [](const machine::RgbImage& picture) { return picture.width == 1600; },
            5000);
        EXPECT_EQ(shot.width, 1600) << "round " << round << ": the display's width";
        EXPECT_EQ(shot.height, 1200) << "round " << round;
        ASSERT_TRUE(x.type(shown, "F11"));
        const bool matched = x.captureUntil(shown, shot, fitted, 5000);
        ASSERT_EQ(shot.width, 640) << "round " << round;
        ASSERT_EQ(shot.height, 480) << "round " << round;
        EXPECT_TRUE(matched) << "round " << round << ": "
                             << differingPixels(native, shot, 0, 0, 640, 480)
                             << " native pixels differ";
    }
}

// Without a window manager too, a window started in fullscreen covers the display, and
// leaves it for the size the scale asks, the picture fitted.
TEST_F(WindowFrontEnd, StartedInFullscreenWithoutAWindowManagerCoversTheDisplay) {
    WindowOptions options;
    options.scale = 2;
    options.fullscreen = true;
    options.run.outputs.dumpDir = dir.file("dumps");
    start(&textPicture, options);
    ASSERT_TRUE(waitReady());
    const unsigned long shown = window();
    ASSERT_NE(shown, 0u);
    int width = 0;
    int height = 0;
    ASSERT_TRUE(x.size(shown, width, height));
    EXPECT_EQ(width, 1600);
    EXPECT_EQ(height, 1200);
    machine::RgbImage native;
    ASSERT_TRUE(windowtest::readWholePng(dir.file("dumps/0001.png"), native));
    ASSERT_TRUE(x.type(shown, "F11"));
    machine::RgbImage shot;
    const bool matched = x.captureUntil(
        shown, shot,
        [&](const machine::RgbImage& picture) {
            return picture.width == 640 && picture.height == 480 &&
                   differingPixels(native, picture, 0, 0, 640, 480) == 0;
        },
        5000);
    EXPECT_TRUE(matched) << shot.width << "x" << shot.height;
}

// The way out of fullscreen that needs no window manager.
TEST_F(WindowFrontEnd, CtrlQQuitsInFullscreenToo) {
    WindowOptions options;
    options.fullscreen = true;
    start(&musicWaitingProgram, options);
    ASSERT_TRUE(waitReady());
    const unsigned long shown = window();
    ASSERT_NE(shown, 0u);
    ASSERT_TRUE(x.type(shown, "ctrl+q"));
    int status = -1;
    ASSERT_TRUE(child.wait(5000, status));
    EXPECT_EQ(status, 0) << errors();
}

TEST_F(WindowFrontEnd, EscapeSkipsEveryWaitUpToTheNextLineAndIsNeverTyped) {
    start(&skippableProgram);
    ASSERT_TRUE(waitReady());
    const unsigned long shown = window();
    ASSERT_NE(shown, 0u);
    ASSERT_TRUE(x.type(shown, "Escape"));
    ASSERT_TRUE(windowtest::waitForFile(resultPath, 3000)) << "the pauses were not skipped";
    for (const char* key : {"a", "Escape", "b", "Return", "e", "n", "d", "Return"}) {
        ASSERT_TRUE(x.type(shown, key));
    }
    int status = -1;
    ASSERT_TRUE(child.wait(5000, status));
    EXPECT_EQ(windowtest::readFile(resultPath), "waited\nab\nend\n");
}

TEST_F(WindowFrontEnd, CtrlVPastesTheClipboardIntoTheLine) {
    start(&echoProgram);
    const unsigned long shown = window();
    ASSERT_NE(shown, 0u);
    ASSERT_TRUE(x.paste(shown, "pasted text\t\u00e9!\r\nend\n", 1500));
    int status = -1;
    ASSERT_TRUE(child.wait(5000, status));
    EXPECT_EQ(windowtest::readFile(resultPath), "pasted text!\nend\n");
}

TEST_F(WindowFrontEnd, F12SavesTheScreenAtNativeSizeUnderAFreeName) {
    test::writeFile(dir.file("ttt3d-0001.png"), "taken");
    WindowOptions options;
    options.run.outputs.dumpDir = dir.file("dumps");
    start(&textPicture, options);
    ASSERT_TRUE(waitReady());
    const unsigned long shown = window();
    ASSERT_NE(shown, 0u);
    ASSERT_TRUE(x.type(shown, "F12"));
    ASSERT_TRUE(windowtest::waitForFile(dir.file("ttt3d-0002.png"), 3000));
    usleep(200'000);
    EXPECT_EQ(windowtest::readFile(dir.file("ttt3d-0001.png")), "taken");
    machine::RgbImage saved;
    machine::RgbImage native;
    ASSERT_TRUE(test::readPng(dir.file("ttt3d-0002.png"), saved));
    ASSERT_TRUE(test::readPng(dir.file("dumps/0001.png"), native));
    EXPECT_EQ(saved.width, 640);
    EXPECT_EQ(saved.height, 200);
    EXPECT_EQ(saved.rgb, native.rgb);
}

void tuneProgram(machine::Machine& machine) {
    tellReady();
    // T120 L8: notes of 250 ms, 218.75 ms of them sounding.
    machine.music.play("MB T120 L8 O2 C E G O3 C");
    machine.music.waitUntilSilent();
    machine.pause(300);
}

TEST_F(WindowFrontEnd, SpeakerPlaysTheQueuedNotesAtTheirPitchAndLength) {
    start(&tuneProgram, {}, "disk");
    int status = -1;
    ASSERT_TRUE(child.wait(10000, status));
    ASSERT_EQ(status, 0) << errors();
    std::vector<test::ToneSpan> tones;
    for (const test::ToneSpan& span : test::findTones(windowtest::readDeviceRecording(audio))) {
        if (span.hertz > 0) {
            tones.push_back(span);
        }
    }
    const int expected[] = {machine::noteHertz(24), machine::noteHertz(28), machine::noteHertz(31),
                            machine::noteHertz(36)};
    ASSERT_EQ(tones.size(), 4u);
    for (std::size_t i = 0; i < tones.size(); ++i) {
        EXPECT_NEAR(tones[i].hertz, expected[i], expected[i] * 0.01) << i;
        EXPECT_NEAR(tones[i].length, 0.21875, 0.002) << i;
        if (i > 0) {
            // Placed on the device's sample clock: as far apart as scheduled, to the sample,
            // however the disk writer's pace wanders on a busy machine.
            EXPECT_NEAR(tones[i].start - tones[i - 1].start, 0.25, 0.001) << i;
        }
    }
}

void handOverProgram(machine::Machine& machine) {
    machine.runProgram("NEXT.PGM");
}

// The speaker asks the sound server for a short queue through the environment; the program
// started in this one's place sees only what the user set.
TEST_F(WindowFrontEnd, AProgramStartedInItsPlaceGetsTheUsersSoundQueueSetting) {
    test::writeFile(dir.file("NEXT.PGM"),
                    "#!/bin/sh\necho \"${PULSE_LATENCY_MSEC-none}\" > queue.txt\n");
    chmod(dir.file("NEXT.PGM").c_str(), 0755);
    for (const char* users : {"", "90"}) {
        std::remove(dir.file("queue.txt").c_str());
        if (*users != '\0') {
            setenv("PULSE_LATENCY_MSEC", users, 1);
        }
        start(&handOverProgram, {}, "disk");
        unsetenv("PULSE_LATENCY_MSEC");
        int status = -1;
        ASSERT_TRUE(child.wait(10000, status));
        EXPECT_EQ(status, 0) << errors();
        EXPECT_EQ(windowtest::readFile(dir.file("queue.txt")),
                  std::string(*users != '\0' ? users : "none") + "\n");
    }
}

TEST_F(WindowFrontEnd, MutedOrWithoutADeviceTheTimingStaysTheSame) {
    struct Case {
        bool mute;
        const char* driver;
        bool warned;
    };
    for (const Case c : {Case{true, "disk", false}, Case{false, "no-such-driver", true}}) {
        std::remove(audio.c_str());
        WindowOptions options;
        options.mute = c.mute;
        const double began = millisecondsNow();
        start(&tuneProgram, options, c.driver);
        int status = -1;
        ASSERT_TRUE(child.wait(10000, status));
        const double took = millisecondsNow() - began;
        waitReady(0);
        EXPECT_EQ(status, 0);
        EXPECT_GE(took, 1300.0) << "four notes of 250 ms and a pause of 300 ms";
        EXPECT_FALSE(windowtest::waitForFile(audio, 0)) << "no device was opened";
        const std::string text = errors();
        EXPECT_EQ(text.find("sound") != std::string::npos, c.warned) << text;
        EXPECT_LE(test::lineCount(text), 1u) << text;
    }
}

} // namespace
} // namespace ttt3d::window
