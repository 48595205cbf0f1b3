// The ttt3d program as a whole, as scripts and testers drive it: its command line, and the
// headless runs it starts.
#include "game/private/ErrorTrap.h"
#include "support/GameHarness.h"
#include "support/RunBinary.h"
#include "support/WavReader.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <sys/stat.h>
#include <unistd.h>

namespace ttt3d {
namespace {

namespace fs = std::filesystem;
using test::AutoPlayer;
using test::freshFolder;
using test::GameHarness;
using test::readFile;
using test::runTtt3d;
using test::writeFile;

// The keys of three whole games that end at the farewell, found by playing them in-process,
// and the transcript that those keys gave there.
struct ThreeGames {
    std::string keys;
    std::vector<std::string> transcript;
};

const ThreeGames& threeGames() {
    static const ThreeGames games = [] {
        GameHarness h;
        AutoPlayer player{h};
        h.t.host.refill = [&] { return player(); };
        installErrorTrap(*h.t.machine);
        h.run([](GameSession& s) { s.run(); });
        h.t.host.lineEnded();
        return ThreeGames{h.t.host.typed, h.t.host.transcript};
    }();
    return games;
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::stringstream in(text);
    for (std::string line; std::getline(in, line);) {
        result.push_back(line);
    }
    return result;
}

TEST(Main, CommandLine) {
    const auto dir = freshFolder("cli");
    const struct {
        const char* arguments;
        int status;
        const char* inOut;
        const char* inErr;
    } cases[] = {
        {"--bogus", 2, "", "--bogus"},
        {"--headless --pace 11", 2, "", "from 0 to 10"},
        {"--headless --pace x", 2, "", "from 0 to 10"},
        {"--headless --pace nan", 2, "", "--pace: nan"},
        {"--headless --pace inf", 2, "", "--pace: inf"},
        {"--headless --pace -inf", 2, "", "--pace: -inf"},
        {"--headless --pace 0x5", 2, "", "--pace: 0x5"},
        {"--headless --pace 1e-3", 2, "", "--pace: 1e-3"},
        {"--headless --pace -0", 2, "", "--pace: -0"},
        {"--scale 1.5", 2, "", "1.5 must be a whole number"},
        {"--scale nan", 2, "", "--scale: nan is not a whole number"},
        {"--scale inf", 2, "", "--scale: inf"},
        {"--scale 17", 2, "", "--scale: 17"},
        {"--scale ''", 2, "", "--scale"},
        {"--monitor blue", 2, "", "--monitor: blue not in {colour,green,amber,white}"},
        // An option at the end without its value.
        {"--headless --pace", 2, "", "--pace needs a number of milliseconds from 0 to 10"},
        {"--scale", 2, "", "--scale needs a whole number from 1 to 16"},
        {"--monitor", 2, "", "--monitor needs the name of a monitor: colour, green, amber or"},
        {"--headless --keys", 2, "", "--keys needs a file name"},
        {"--dump-dir", 2, "", "--dump-dir needs a folder name"},
        {"--help", 0, "--headless", ""},
        {"--version", 0, "ttt3d 1.", ""},
        {"--headless --keys no-such-file", 2, "", "no-such-file"},
    };
    for (const auto& c : cases) {
        const auto result = runTtt3d(dir, c.arguments);
        EXPECT_EQ(result.status, c.status) << c.arguments;
        EXPECT_NE(result.out.find(c.inOut), std::string::npos) << c.arguments << result.out;
        EXPECT_NE(result.err.find(c.inErr), std::string::npos) << c.arguments << result.err;
        if (c.status != 0) {
            EXPECT_EQ(lines(result.err).size(), 1u) << c.arguments << result.err;
        }
    }
}

// The help reads on a terminal of 80 columns and says what a player needs before the first
// question: the defaults and how a move is typed.
TEST(Main, HelpFitsEightyColumnsWithTheDefaultsAndHowAMoveIsTyped) {
    const auto dir = freshFolder("cli-help");
    const auto result = runTtt3d(dir, "--help");
    ASSERT_EQ(result.status, 0) << result.err;
    for (const std::string& line : lines(result.out)) {
        EXPECT_LE(line.size(), 80u) << line;
    }
    for (const char* said : {"in milliseconds, 0 to 10\n                        (default 1)",
                             "N x 320 by N x 240 (default 3)", "colour monitor (the default)",
                             "row, column, board. 231 is row 2, column 3\non board 1"}) {
        EXPECT_NE(result.out.find(said), std::string::npos) << said << "\n" << result.out;
    }
}

// The help and the version are outputs like any other: one that cannot be written is one line
// and status 4, never a quiet success.
TEST(Main, HelpAndVersionToAFullDeviceFailWithOneLine) {
    const auto dir = freshFolder("cli-full");
    for (const char* arguments : {"--help", "--version"}) {
        const auto result = runTtt3d(dir, arguments, "</dev/null >/dev/full");
        EXPECT_EQ(result.status, 4) << arguments;
        EXPECT_EQ(lines(result.err).size(), 1u) << arguments << result.err;
        EXPECT_NE(result.err.find("cannot write standard output"), std::string::npos)
            << arguments << result.err;
    }
}

// A standard file closed at start stands for /dev/null: a closed standard input is keys that
// run out at the first question, never a wait on a file of the program's own.
TEST(Main, ClosedStandardFilesStandForDevNull) {
    const auto dir = freshFolder("closed-std");
    writeFile(dir / "keys", "Bob\nn\n");
    const struct {
        const char* arguments;
        const char* streams;
        const char* inOut;
    } cases[] = {
        {"--headless", "<&- >stdout.txt", "What is your name?"},
        {"--headless --keys keys", ">&-", ""},
        {"--headless --keys keys --transcript t", ">&- <&-", ""},
    };
    for (const auto& c : cases) {
        fs::remove(dir / "stdout.txt");
        const auto result = runTtt3d(dir, c.arguments, c.streams);
        EXPECT_EQ(result.status, 3) << c.streams;
        EXPECT_EQ(lines(result.err).size(), 1u) << c.streams << result.err;
        EXPECT_NE(result.err.find("the keys ran out"), std::string::npos) << result.err;
        EXPECT_NE(result.out.find(c.inOut), std::string::npos) << c.streams << result.out;
    }
    EXPECT_NE(readFile(dir / "t").find("Bob Which one would you like?"), std::string::npos);
}

TEST(Main, KeysThatRunOutEndWithStatus3AndOneLine) {
    const auto dir = freshFolder("keys-out");
    writeFile(dir / "keys", "Bob\nn\n");
    const auto result = runTtt3d(dir, "--headless --keys keys --dump-dir dumps");
    EXPECT_EQ(result.status, 3);
    EXPECT_EQ(lines(result.err).size(), 1u) << result.err;
    EXPECT_NE(result.out.find("Bob Which one would you like?"), std::string::npos);
    // A dump at every input and pause and one at the end, each a text and a picture.
    EXPECT_TRUE(fs::exists(dir / "dumps" / "0001.txt"));
    EXPECT_TRUE(fs::exists(dir / "dumps" / "0001.png"));
    int dumps = 0;
    for (const auto& entry : fs::directory_iterator(dir / "dumps")) {
        dumps += entry.path().extension() == ".txt";
    }
    // The title's five pauses, then the name, instructions and level questions, and the end.
    EXPECT_EQ(dumps, 9);
    char last[16];
    std::snprintf(last, sizeof last, "%04d.txt", dumps);
    const std::string screen = readFile(dir / "dumps" / last);
    EXPECT_NE(screen.find("Bob Which one would you like?"), std::string::npos) << screen;
}

TEST(Main, ThreeGamesEndAtTheFarewellAndStartMenu) {
    const auto dir = freshFolder("menu");
    writeFile(dir / "keys", threeGames().keys);
    writeFile(dir / "MENU.PGM", "#!/bin/sh\necho started > mark\n"
                                "for f in /proc/$$/fd/*; do readlink \"$f\"; done > fds\nexit 7\n");
    chmod((dir / "MENU.PGM").c_str(), 0755);
    const auto result = runTtt3d(dir, "--headless --keys keys --transcript game.txt");
    EXPECT_EQ(result.status, 7) << "the status of the program that took over";
    EXPECT_EQ(readFile(dir / "mark"), "started\n");
    // The program that takes over inherits none of this one's files.
    const std::string fds = readFile(dir / "fds");
    EXPECT_EQ(fds.find("game.txt"), std::string::npos) << fds;
    EXPECT_EQ(fds.find("/keys"), std::string::npos) << fds;
    // The same keys gave the same game in-process, up to the farewell where that run, without
    // a MENU.PGM, went on into the error trap.
    std::vector<std::string> expected = threeGames().transcript;
    expected.erase(std::find(expected.begin(), expected.end(), "See you soon!") + 1,
                   expected.end());
    EXPECT_EQ(lines(readFile(dir / "game.txt")), expected);
    EXPECT_EQ(result.out, "") << "a transcript file replaces standard output";
}

TEST(Main, FarewellWithoutMenuShowsTheDiskAdvice) {
    const auto dir = freshFolder("no-menu");
    writeFile(dir / "keys", threeGames().keys);
    const auto result = runTtt3d(dir, "--headless --keys keys --dump-dir dumps");
    EXPECT_EQ(result.status, 0);
    const auto out = lines(result.out);
    ASSERT_GE(out.size(), 3u);
    EXPECT_EQ(out[out.size() - 3], "See you soon!");
    EXPECT_EQ(out[out.size() - 2], " Seems like you have the wrong disk in drive 'A`");
    EXPECT_EQ(out[out.size() - 1], "Please double check it.");
    // The last dump shows the advice as it stood on the graphics screen.
    std::string last;
    for (const auto& entry : fs::directory_iterator(dir / "dumps")) {
        if (entry.path().extension() == ".txt" && entry.path().string() > last) {
            last = entry.path().string();
        }
    }
    const auto screen = lines(readFile(last));
    ASSERT_GE(screen.size(), 3u);
    EXPECT_EQ(screen[0], " Seems like you have the wrong disk in d");
    EXPECT_EQ(screen[1], "rive 'A`");
    EXPECT_EQ(screen[2], "Please double check it.");
    EXPECT_EQ(screen[3], "");
    EXPECT_EQ(screen[4], "");
}

// The error trap's advice is shown, and the run ends as a failure, with one line that names
// the file and says why.
TEST(Main, AMenuThatCannotStartReachesTheErrorTrapAndEndsAsAFailure) {
    const struct {
        const char* name;
        const char* content; // null: a folder
        mode_t mode;
        const char* shown;
        const char* reason;
    } cases[] = {
        {"not executable", "#!/bin/sh\nexit 0\n", 0644, "UNEXPECTED error number [ 75 ]",
         "MENU.PGM cannot be started: it has no execute permission"},
        {"a folder", nullptr, 0755, "UNEXPECTED error number [ 75 ]",
         "MENU.PGM cannot be started: it is a folder"},
        {"a script without #!", "echo hello\n", 0755, "UNEXPECTED error number [ 54 ]",
         "MENU.PGM cannot be started: it is no program this system runs"},
        {"an empty file", "", 0755, "UNEXPECTED error number [ 54 ]",
         "MENU.PGM cannot be started: it is no program this system runs"},
        {"random bytes", "\x7f\x45\x4c\x46\x01\x9c\xff\x00\x13", 0755,
         "UNEXPECTED error number [ 54 ]",
         "MENU.PGM cannot be started: it is no program this system runs"},
        {"a missing interpreter", "#!/no/such/shell\n", 0755, " Seems like you have the wrong disk",
         "MENU.PGM cannot be started: the interpreter its first line names is not there"},
    };
    for (const auto& c : cases) {
        const auto dir = freshFolder("bad-menu");
        writeFile(dir / "keys", threeGames().keys);
        if (c.content == nullptr) {
            fs::create_directory(dir / "MENU.PGM");
        } else {
            writeFile(dir / "MENU.PGM", c.content);
            chmod((dir / "MENU.PGM").c_str(), c.mode);
        }
        const auto result = runTtt3d(dir, "--headless --keys keys");
        EXPECT_EQ(result.status, 126) << c.name;
        EXPECT_NE(result.out.find(c.shown), std::string::npos) << c.name;
        EXPECT_EQ(result.err.rfind(std::string("ttt3d: ") + c.reason, 0), 0u)
            << c.name << ": " << result.err;
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
    }
}

// A MENU.PGM that someone else put into a folder others can write is not started for the
// player (root included): the run ends as without one, saying why. In a folder that only its
// owner or root can write, whoever owns the file, it is started.
TEST(Main, SomeoneElsesMenuStartsOnlyInAFolderNoOneElseCanWrite) {
    constexpr uid_t someoneElse = 65534;
    if (geteuid() != 0) {
        GTEST_SKIP() << "only root can give a file to someone else";
    }
    const struct {
        mode_t folderMode;
        bool started;
    } cases[] = {{01777, false}, {0775, false}, {0755, true}};
    for (const auto& c : cases) {
        const auto dir = freshFolder("others-menu");
        writeFile(dir / "keys", threeGames().keys);
        writeFile(dir / "MENU.PGM", "#!/bin/sh\nexit 7\n");
        chmod((dir / "MENU.PGM").c_str(), 0755);
        ASSERT_EQ(chown((dir / "MENU.PGM").c_str(), someoneElse, someoneElse), 0);
        chmod(dir.c_str(), c.folderMode);
        const auto result = runTtt3d(dir, "--headless --keys keys");
        chmod(dir.c_str(), 0755);
        if (c.started) {
            EXPECT_EQ(result.status, 7) << result.err;
            EXPECT_EQ(result.err, "");
        } else {
            EXPECT_EQ(result.status, 0);
            EXPECT_NE(result.out.find(" Seems like you have the wrong disk"), std::string::npos);
            EXPECT_EQ(result.err, "ttt3d: MENU.PGM is not started: user 65534 owns it, in a "
                                  "folder that others can write\n");
        }
    }
}

TEST(Main, TranscriptReadsAsThePlayerSawIt) {
    const auto dir = freshFolder("transcript");
    writeFile(dir / "keys", "Bob\nn\n2\n\n231\n");
    const auto result = runTtt3d(dir, "--headless --keys keys --pace 0");
    const auto out = lines(result.out);
    const auto has = [&](const std::string& line) {
        return std::find(out.begin(), out.end(), line) != out.end();
    };
    EXPECT_TRUE(has("Which box [RCB]? 231"));
    EXPECT_TRUE(has("ZUVOV takes box  3  4  4")) << "the first reply of a run is box 63";
    EXPECT_TRUE(has(" I'm thinking ......."));
}

// The title's pauses outlast its music at a slower pace: the recording of a run up to the first
// question is as long as the run.
TEST(Main, ThePaceSetsTheLengthOfAPauseCount) {
    const auto dir = freshFolder("pace");
    writeFile(dir / "keys", "");
    const auto recorded = [&](const std::string& pace) {
        const auto result = runTtt3d(dir, "--headless --keys keys --audio-out title.wav" + pace);
        EXPECT_EQ(result.status, 3) << pace << result.err;
        return readFile(dir / "title.wav").size();
    };
    const std::size_t byDefault = recorded("");
    EXPECT_EQ(recorded(" --pace 1"), byDefault);
    const std::size_t slower = recorded(" --pace 2");
    EXPECT_GT(slower, byDefault);
    EXPECT_GT(recorded(" --pace 10"), slower);
}

// "-" is standard output for each output that streams, and the headless transcript, standard
// output by default, leaves it to the one that names it.
TEST(Main, ADashIsStandardOutputForTheRecordingsAndRefusedWhereNoStreamCanBe) {
    const auto dir = freshFolder("dash");
    writeFile(dir / "keys", "Ann\nn\n1\n");
    const std::string run = "--headless --keys keys ";
    ASSERT_EQ(runTtt3d(dir, run + "--audio-out named.wav --record named.keys").status, 3);
    const struct {
        const char* options;
        const char* streams;
        const char* named; // the file that standard output is to equal
        std::size_t from;  // the bytes compared from there on
    } written[] = {
        {"--audio-out -", ">stdout.txt", "named.wav", 0},
        // Into a pipe the header gives no sizes; the samples are the same.
        {"--audio-out -", "2>pipe.txt | cat >stdout.txt", "named.wav", 44},
        {"--record -", ">stdout.txt", "named.keys", 0},
    };
    for (const auto& c : written) {
        SCOPED_TRACE(std::string(c.options) + " " + c.streams);
        const auto result = runTtt3d(dir, run + c.options, std::string("</dev/null ") + c.streams);
        const bool piped = std::string(c.streams).find('|') != std::string::npos;
        EXPECT_EQ(piped ? readFile(dir / "pipe.txt") : result.err,
                  "ttt3d: the keys ran out while the program was waiting for input\n");
        const std::string named = readFile(dir / c.named);
        ASSERT_EQ(result.out.size(), named.size());
        EXPECT_EQ(result.out.substr(c.from), named.substr(c.from));
        EXPECT_FALSE(fs::exists(dir / "-"));
    }
    const struct {
        const char* options;
        const char* refusal;
    } refused[] = {
        {"--headless --dump-dir -", "ttt3d: --dump-dir - would be standard output, which cannot "
                                    "hold the dumps' files; name a folder\n"},
        {"--terminal --audio-out -", "ttt3d: --audio-out - would write into the terminal the game "
                                     "is played on; name a file\n"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.options);
        const auto result = runTtt3d(dir, c.options);
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(result.err, c.refusal);
        EXPECT_EQ(result.out, "");
        EXPECT_FALSE(fs::exists(dir / "-"));
    }
}

TEST(Main, AudioOutRecordsTheTitleTune) {
    const auto dir = freshFolder("audio");
    writeFile(dir / "keys", "");
    const auto result = runTtt3d(dir, "--headless --keys keys --audio-out title.wav");
    EXPECT_EQ(result.status, 3);
    test::WavData wav;
    ASSERT_TRUE(test::readWav((dir / "title.wav").string(), wav));
    EXPECT_EQ(wav.sampleRate, 44100);
    EXPECT_EQ(wav.channels, 1);
    EXPECT_EQ(wav.bits, 16);
    // The title queues the tune six times, back to back: 90 notes, each 7/8 of 0.15625 s.
    const double hertz[] = {523, 587, 659, 699, 784, 880, 988, 699,
                            659, 587, 523, 988, 880, 587, 1047};
    std::vector<test::ToneSpan> notes;
    for (const auto& span : test::findTones(wav)) {
        if (span.hertz > 0) {
            notes.push_back(span);
        }
    }
    ASSERT_EQ(notes.size(), 90u);
    for (std::size_t i = 0; i < notes.size(); ++i) {
        EXPECT_NEAR(notes[i].hertz, hertz[i % 15], hertz[i % 15] * 0.01) << "note " << i;
        EXPECT_NEAR(notes[i].length, 0.15625 * 7 / 8, 0.001) << "note " << i;
        EXPECT_NEAR(notes[i].start, 0.15625 * static_cast<double>(i), 0.001) << "note " << i;
    }
}

} // namespace
} // namespace ttt3d
