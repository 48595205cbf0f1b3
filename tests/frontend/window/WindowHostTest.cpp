// The game itself in the window, driven by --keys files: what the window shows at three
// moments matches the headless dumps of the same keys, pixel for pixel at the centre of each
// native pixel, and a player hears the tunes whole, recorded from a sound server in real time.
#include "WindowTestSupport.h"

#include "frontend/speaker/Speaker.h"
#include "machine/ExitStatus.h"
#include "machine/MusicPlayer.h"
#include "support/FileText.h"
#include "support/WavReader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace ttt3d::window {
namespace {

using windowtest::Child;

constexpr int scale = 4; // 1280 x 960: whole multiples in both directions on both screens
// Fast pauses keep the run short; the music still takes its real time.
constexpr const char* pace = "0.2";

// Name, no instructions, level 2, Enter to start.
constexpr const char* dialogue = "Ann\nn\n2\n\n";
// Six moves that the computer answers by winning; then no more games.
constexpr const char* lostGame = "111\n211\n311\n121\n221\n421\nn\n";

int runBinary(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), TTT3D_BINARY);
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    execv(TTT3D_BINARY, argv.data());
    return 127;
}

std::string dumpName(const std::string& dir, int number, const char* extension) {
    char name[32];
    std::snprintf(name, sizeof name, "/%04d.%s", number, extension);
    return dir + name;
}

bool exists(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0;
}

// When the file was last written, in seconds.
double writtenAt(const std::string& path) {
    struct stat info {};
    stat(path.c_str(), &info);
    return static_cast<double>(info.st_mtim.tv_sec) + info.st_mtim.tv_nsec / 1e9;
}

// The number of the first dump in `dumps` whose text holds `text`, 0 if none does yet.
int dumpHolding(const std::string& dumps, const char* text) {
    for (int number = 1; exists(dumpName(dumps, number, "txt")); ++number) {
        if (windowtest::readFile(dumpName(dumps, number, "txt")).find(text) != std::string::npos) {
            return number;
        }
    }
    return 0;
}

// Differences between the native picture and the window's pixels under the native pixels'
// centres. The picture fills the whole 4:3 window.
struct Comparison {
    int differing = 0;
    // Whether all of them lie in the bottom two lines of one text cell: the blinking cursor.
    bool onlyCursor = true;
};

Comparison compare(const machine::RgbImage& native, const machine::RgbImage& shot) {
    Comparison result;
    int cellX = -1;
    int cellY = -1;
    for (int y = 0; y < native.height; ++y) {
        for (int x = 0; x < native.width; ++x) {
            const int wx = static_cast<int>((x + 0.5) * shot.width / native.width);
            const int wy = static_cast<int>((y + 0.5) * shot.height / native.height);
            const std::size_t a = (static_cast<std::size_t>(y) * native.width + x) * 3;
            const std::size_t b = (static_cast<std::size_t>(wy) * shot.width + wx) * 3;
            if (std::memcmp(&native.rgb[a], &shot.rgb[b], 3) == 0) {
                continue;
            }
            ++result.differing;
            if (cellX < 0) {
                cellX = x / 8;
                cellY = y / 8;
            }
            if (x / 8 != cellX || y / 8 != cellY || y % 8 < 6) {
                result.onlyCursor = false;
            }
        }
    }
    return result;
}

class WindowHost : public windowtest::WindowFixture {
protected:
    // The headless run of the same keys; its dumps are the reference.
    int headlessDumps(const std::string& keys) {
        const std::string keyFile = dir.file("keys.txt");
        test::writeFile(keyFile, keys);
        Child headless;
        headless.start("", dir.file("headless-stderr.txt"), [&] {
            return chdir(dir.path().c_str()) == 0
                       ? runBinary({"--headless", "--keys", keyFile, "--pace", pace, "--dump-dir",
                                    dir.file("headless"), "--transcript", "/dev/null",
                                    "--audio-out", dir.file("headless.wav")})
                       : 99;
        });
        int status = -1;
        EXPECT_TRUE(headless.wait(60000, status));
        int count = 0;
        while (exists(dumpName(dir.file("headless"), count + 1, "png"))) {
            ++count;
        }
        return count;
    }

    // From here on the window's sound goes to a sound server of the test's own, recorded
    // into heard.raw.
    void listen() {
        std::string error;
        ASSERT_TRUE(sound.start(dir.path(), error)) << error;
        ASSERT_TRUE(sound.record(dir.file("heard.raw"), error)) << error;
        listening = true;
    }

    void startWindow() {
        window.start(display.name(), dir.file("stderr.txt"), [&] {
            if (listening) {
                sound.useInChild();
            } else {
                setenv("SDL_AUDIODRIVER", "dummy", 1);
            }
            return chdir(dir.path().c_str()) == 0
                       ? runBinary({"--keys", dir.file("keys.txt"), "--pace", pace, "--dump-dir",
                                    dir.file("window"), "--scale", std::to_string(scale)})
                       : 99;
        });
    }

    // Waits for the window's dump `number`, then photographs the window until it shows the
    // headless dump of that number (a busy machine presents the frame late) or gives up.
    void expectWindowShowsDump(int number) {
        ASSERT_TRUE(windowtest::waitForFile(dumpName(dir.file("window"), number, "png"), 90000))
            << windowtest::readFile(dir.file("stderr.txt"));
        const unsigned long shown = x.findWindow(window.pid(), 5000);
        ASSERT_NE(shown, 0u);
        machine::RgbImage native;
        ASSERT_TRUE(test::readPng(dumpName(dir.file("headless"), number, "png"), native));
        machine::RgbImage shot;
        x.captureUntil(shown, shot, [&](const machine::RgbImage& picture) {
            const Comparison result = compare(native, picture);
            return picture.width == scale * 320 && picture.height == scale * 240 &&
                   (result.differing == 0 || result.onlyCursor);
        });
        ASSERT_FALSE(exists(dumpName(dir.file("window"), number + 1, "png")))
            << "the moment passed before the window was photographed";
        ASSERT_EQ(shot.width, scale * 320);
        ASSERT_EQ(shot.height, scale * 240);
        const Comparison result = compare(native, shot);
        EXPECT_TRUE(result.differing == 0 || result.onlyCursor)
            << result.differing << " native pixels differ at dump " << number;
    }

    windowtest::SoundServer sound;
    bool listening = false;
    Child window;
};

// The keys run out at the level question: the keyboard takes over and the window waits.
TEST_F(WindowHost, TextScreenOfTheDialogueMatchesTheHeadlessDump) {
    const int dumps = headlessDumps("Ann\nn\n");
    ASSERT_GT(dumps, 1);
    startWindow();
    // Headless adds one last dump as the keys run out; the window waits for the keyboard.
    expectWindowShowsDump(dumps - 1);
    const std::string text = windowtest::readFile(dumpName(dir.file("headless"), dumps, "txt"));
    EXPECT_NE(text.find("Which one would you like"), std::string::npos) << text;
    EXPECT_EQ(x.title(x.findWindow(window.pid(), 1000)), "3-D Tic-Tac-Toe")
        << "the program names its window";
    x.requestClose(x.findWindow(window.pid(), 1000));
    int status = -1;
    ASSERT_TRUE(window.wait(5000, status));
    EXPECT_EQ(status, 0) << windowtest::readFile(dir.file("stderr.txt"));
}

TEST_F(WindowHost, BoardWithMarksMatchesTheHeadlessDump) {
    const int dumps = headlessDumps(std::string(dialogue) + "111\n211\n");
    ASSERT_GT(dumps, 1);
    startWindow();
    expectWindowShowsDump(dumps - 1);
    const std::string text = windowtest::readFile(dumpName(dir.file("headless"), dumps, "txt"));
    EXPECT_NE(text.find("Which box [RCB]"), std::string::npos) << text;
    kill(window.pid(), SIGTERM);
    int status = -1;
    ASSERT_TRUE(window.wait(5000, status));
    EXPECT_EQ(status, 128 + SIGTERM);
}

// F2 at a move prompt reads the position out into the transcript, and the recording of the
// keys keeps it among the keys typed around it.
TEST_F(WindowHost, F2ReadsOutThePositionIntoTheTranscriptAndTheTitle) {
    test::writeFile(dir.file("keys.txt"), std::string(dialogue) + "111\n");
    const std::string transcript = dir.file("transcript.txt");
    window.start(display.name(), dir.file("stderr.txt"), [&] {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        return chdir(dir.path().c_str()) == 0
                   ? runBinary({"--keys", dir.file("keys.txt"), "--pace", pace, "--transcript",
                                transcript, "--record", dir.file("recorded.keys"), "--scale", "2"})
                   : 99;
    });
    const unsigned long shown = x.findWindow(window.pid(), 10000);
    ASSERT_NE(shown, 0u);
    // The second move prompt, after the computer's reply: the keyboard has taken over.
    const double giveUp = windowtest::millisecondsNow() + 60000;
    const auto prompts = [&] {
        const std::string text = windowtest::readFile(transcript);
        int count = 0;
        for (std::size_t at = text.find("Which box [RCB]?"); at != std::string::npos;
             at = text.find("Which box [RCB]?", at + 1)) {
            ++count;
        }
        return count;
    };
    while (prompts() < 2 && windowtest::millisecondsNow() < giveUp) {
        usleep(20'000);
    }
    ASSERT_EQ(prompts(), 2) << windowtest::readFile(transcript);
    const std::string reply = windowtest::readFile(transcript);
    const std::size_t takes = reply.find("ZUVOV takes box ");
    ASSERT_NE(takes, std::string::npos) << reply;
    std::string box;
    for (std::size_t i = takes + 16; i < reply.size() && reply[i] != '\n'; ++i) {
        if (reply[i] != ' ') {
            box += reply[i];
        }
    }
    ASSERT_TRUE(x.type(shown, "F2"));
    const std::string line = "\nPosition: X 111; O " + box + "\nWhich box [RCB]?";
    while (windowtest::readFile(transcript).find(line) == std::string::npos &&
           windowtest::millisecondsNow() < giveUp) {
        usleep(20'000);
    }
    EXPECT_NE(windowtest::readFile(transcript).find(line), std::string::npos)
        << windowtest::readFile(transcript);
    // The player sees it too, in the window's title.
    const std::string title = "Position: X 111; O " + box;
    while (x.title(shown) != title && windowtest::millisecondsNow() < giveUp) {
        usleep(20'000);
    }
    EXPECT_EQ(x.title(shown), title);
    kill(window.pid(), SIGTERM);
    int status = -1;
    ASSERT_TRUE(window.wait(5000, status));
    EXPECT_EQ(windowtest::readFile(dir.file("recorded.keys")), std::string(dialogue) + "111\n\x02");
}

// The tones of the recording, silences left out.
std::vector<test::ToneSpan> soundingTones(const test::WavData& data) {
    std::vector<test::ToneSpan> tones;
    for (const test::ToneSpan& span : test::findTones(data)) {
        if (span.hertz > 0) {
            tones.push_back(span);
        }
    }
    return tones;
}

std::string describe(const std::vector<test::ToneSpan>& tones) {
    std::string text = "tones (start s, length s, Hz):";
    for (const test::ToneSpan& tone : tones) {
        char line[64];
        std::snprintf(line, sizeof line, "\n%.4f %.4f %.1f", tone.start, tone.length, tone.hertz);
        text += line;
    }
    return text;
}

// How often the whole tune stands in the tones, each of its 15 notes at its pitch and length.
int tunesIn(const std::vector<test::ToneSpan>& tones) {
    // O3 C D E F G A B F E D C B A D, then O4 C, as semitones of the music player.
    const int semitones[15] = {36, 38, 40, 41, 43, 45, 47, 41, 40, 38, 36, 47, 45, 38, 48};
    const double sounding = 240.0 / (128 * 12) * 7 / 8;
    int found = 0;
    for (std::size_t first = 0; first + 15 <= tones.size(); ++first) {
        bool whole = true;
        for (int note = 0; note < 15 && whole; ++note) {
            const test::ToneSpan& tone = tones[first + note];
            const double hertz = machine::noteHertz(semitones[note]);
            whole = std::abs(tone.hertz - hertz) < hertz * 0.01 &&
                    std::abs(tone.length - sounding) < 0.002;
        }
        if (whole) {
            ++found;
            first += 14;
        }
    }
    return found;
}

// A whole game: lost, with the winning line highlighted while the result stands; the sound
// device gets the tunes of the title and the highlight; declining another game hands over to
// MENU.PGM, whose status the run ends with.
TEST_F(WindowHost, WholeGameHighlightedLineTuneAndMenuProgram) {
    test::writeFile(dir.file("MENU.PGM"), "#!/bin/sh\necho started > menu-ran.txt\nexit 7\n");
    chmod(dir.file("MENU.PGM").c_str(), 0755);
    const int dumps = headlessDumps(std::string(dialogue) + lostGame);
    int result = 0;
    for (int number = 1; number <= dumps && result == 0; ++number) {
        if (windowtest::readFile(dumpName(dir.file("headless"), number, "txt"))
                .find("HURRAH I WON !!!") != std::string::npos) {
            result = number;
        }
    }
    ASSERT_GT(result, 0) << "the computer wins this game";
    std::remove(dir.file("menu-ran.txt").c_str());
    listen();
    startWindow();
    expectWindowShowsDump(result);
    int status = -1;
    ASSERT_TRUE(window.wait(60000, status)) << windowtest::readFile(dir.file("stderr.txt"));
    EXPECT_EQ(status, 7);
    EXPECT_EQ(windowtest::readFile(dir.file("menu-ran.txt")), "started\n");
    // Headless, the same keys give the same music on virtual time: the six tunes of the title
    // and those of the highlight that end before MENU.PGM takes over (it stops the music).
    test::WavData meant;
    ASSERT_TRUE(test::readWav(dir.file("headless.wav"), meant));
    const int tunes = tunesIn(soundingTones(meant));
    EXPECT_GE(tunes, 7);
    sound.stopRecording();
    const std::vector<test::ToneSpan> heard =
        soundingTones(windowtest::readDeviceRecording(dir.file("heard.raw")));
    // The window's real time runs a little behind the headless run's virtual time, so the
    // hand-over may cut the tune that the headless run just finished.
    const int heardTunes = tunesIn(heard);
    EXPECT_TRUE(heardTunes == tunes || heardTunes == tunes - 1) << tunes << "\n" << describe(heard);
}

// A MENU.PGM that looks startable but is no program: the window closes for the hand-over,
// comes back for the error trap and shows its advice until it is closed, and the run ends as
// a failure that standard error explains.
TEST_F(WindowHost, AMenuThatFailsToStartBringsTheWindowBackForTheAdvice) {
    test::writeFile(dir.file("MENU.PGM"), "just some text\n");
    chmod(dir.file("MENU.PGM").c_str(), 0755);
    const int dumps = headlessDumps(std::string(dialogue) + lostGame);
    ASSERT_GT(dumps, 0);
    ASSERT_NE(windowtest::readFile(dumpName(dir.file("headless"), dumps, "txt"))
                  .find("UNEXPECTED error number [ 54 ]"),
              std::string::npos);
    startWindow();
    expectWindowShowsDump(dumps);
    const unsigned long shown = x.findWindow(window.pid(), 5000);
    ASSERT_NE(shown, 0u);
    x.requestClose(shown);
    int status = -1;
    ASSERT_TRUE(window.wait(10000, status)) << windowtest::readFile(dir.file("stderr.txt"));
    EXPECT_EQ(status, machine::programNotStartedStatus);
    EXPECT_NE(windowtest::readFile(dir.file("stderr.txt"))
                  .find("ttt3d: MENU.PGM cannot be started: it is no program this system runs"),
              std::string::npos);
}

// The farewell at the usual pace, as a player meets it: the game's waits are skipped with
// Escape up to the last question, which is answered only once no Escape can reach the pause.
TEST_F(WindowHost, FarewellStandsInTheWindowForItsPause) {
    const std::string keys = dir.file("keys.fifo");
    ASSERT_EQ(mkfifo(keys.c_str(), 0600), 0);
    // Read and write, so that opening does not wait for the program.
    const int feed = open(keys.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(feed, 0);
    const std::string game = std::string(dialogue) + "111\n211\n311\n121\n221\n421\n";
    ASSERT_EQ(write(feed, game.data(), game.size()), static_cast<ssize_t>(game.size()));
    const std::string dumps = dir.file("window");
    window.start(display.name(), dir.file("stderr.txt"), [&] {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        return chdir(dir.path().c_str()) == 0
                   ? runBinary({"--keys", keys, "--dump-dir", dumps, "--scale", "2"})
                   : 99;
    });
    const unsigned long shown = x.findWindow(window.pid(), 10000);
    ASSERT_NE(shown, 0u);
    const double giveUp = windowtest::millisecondsNow() + 120000;
    while (dumpHolding(dumps, "Do you want to play again") == 0 &&
           windowtest::millisecondsNow() < giveUp) {
        ASSERT_TRUE(x.type(shown, "Escape"));
        usleep(100'000);
    }
    ASSERT_GT(dumpHolding(dumps, "Do you want to play again"), 0)
        << windowtest::readFile(dir.file("stderr.txt"));
    // An Escape still on its way is dropped at the question.
    usleep(500'000);
    ASSERT_EQ(write(feed, "n\n", 2), 2);
    close(feed);

    int farewell = 0;
    while ((farewell = dumpHolding(dumps, "See you soon!")) == 0 &&
           windowtest::millisecondsNow() < giveUp) {
        usleep(20'000);
    }
    ASSERT_GT(farewell, 0);
    machine::RgbImage native;
    ASSERT_TRUE(windowtest::readWholePng(dumpName(dumps, farewell, "png"), native));
    machine::RgbImage shot;
    EXPECT_TRUE(x.captureUntil(shown, shot, [&](const machine::RgbImage& picture) {
        return windowtest::nativePicture(picture, native.width, native.height).rgb == native.rgb;
    }));
    ASSERT_FALSE(exists(dumpName(dumps, farewell + 1, "png")))
        << "the farewell was gone before the window was photographed";
    windowtest::expectMatchesGolden(windowtest::nativePicture(shot, native.width, native.height),
                                    "farewell");
    // The advice that follows is dumped once the pause has run its 2 s.
    ASSERT_TRUE(windowtest::waitForFile(dumpName(dumps, farewell + 1, "png"), 20000));
    EXPECT_GE(writtenAt(dumpName(dumps, farewell + 1, "png")) -
                  writtenAt(dumpName(dumps, farewell, "png")),
              2.0);
    kill(window.pid(), SIGTERM);
    int status = -1;
    ASSERT_TRUE(window.wait(5000, status));
}

// The title's six tunes as a player hears them, from the very first note: 90 notes, every one
// of them whole and apart from the next by its own silence.
TEST_F(WindowHost, TitleMusicIsHeardWholeFromItsFirstNote) {
    listen();
    test::writeFile(dir.file("keys.txt"), "");
    startWindow();
    constexpr std::size_t notes = 90;
    std::vector<test::ToneSpan> heard;
    const double giveUp = windowtest::millisecondsNow() + 90000;
    while (heard.size() < notes && windowtest::millisecondsNow() < giveUp) {
        usleep(500'000);
        heard = soundingTones(windowtest::readDeviceRecording(dir.file("heard.raw")));
    }
    // The last note still sounds.
    usleep(500'000);
    kill(window.pid(), SIGTERM);
    int status = -1;
    ASSERT_TRUE(window.wait(5000, status));
    sound.stopRecording();
    heard = soundingTones(windowtest::readDeviceRecording(dir.file("heard.raw")));
    ASSERT_EQ(heard.size(), notes) << describe(heard);
    EXPECT_EQ(tunesIn(heard), 6) << describe(heard);
    const double silence = 240.0 / (128 * 12) / 8;
    for (std::size_t i = 1; i < notes; ++i) {
        EXPECT_NEAR(heard[i].start - heard[i - 1].start - heard[i - 1].length, silence, 0.002)
            << "before note " << i << "\n"
            << describe(heard);
    }
}

} // namespace
} // namespace ttt3d::window
