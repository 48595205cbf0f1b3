/*
 * Checks the numbered pairs of text and picture that record the screen during a run, in a
 * temporary folder. One test drives a whole machine through a headless host, whose pauses and
 * inputs reach the dumps by way of OutputFiles; the others call the name check or ScreenDumps
 * directly. The picture writer is passed in as a function, so a failing one can stand in for a
 * full disk. A dump object must be opened before it dumps, and it reports failed writes to the
 * WriteFailures it was given, which then decides the exit status.
 */
#include "frontend/ScreenDumps.h"

#include "frontend/OutputFiles.h"
#include "frontend/headless/private/HeadlessHost.h"
#include "machine/Machine.h"
#include "machine/ScreenState.h"
#include "media/png/PngFile.h"
#include "support/PngReader.h"
#include "support/RunBinary.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace ttt3d::frontend {
namespace {

namespace fs = std::filesystem;

class ScreenDumpsTest : public test::TempFolderTest {};

TEST_F(ScreenDumpsTest, NumberedAtEachInputAndPause) {
    OutputFiles files(&png::writePng);
    OutputOptions options;
    options.dumpDir = path("dumps");
    std::string error;
    ASSERT_TRUE(files.open(options, error)) << error;
    StringKeyBytes keys("x\n");
    headless::HeadlessHost host(keys, files);
    auto machine = std::make_unique<machine::Machine>(host);
    machine->console.setTextMode();
    machine->console.printText("first");
    // The pause makes dump 0001, the wait for input 0002, and the explicit call below 0003, which
    // therefore shows the typed answer.
    machine->pause(10);
    machine->console.inputLine("");
    files.dump();
    files.finish(host.now());
    for (const char* name : {"0001", "0002", "0003"}) {
        EXPECT_TRUE(fs::exists(folder() / "dumps" / (std::string(name) + ".txt")));
        machine::RgbImage image;
        EXPECT_TRUE(test::readPng(path("dumps/" + std::string(name) + ".png"), image));
        EXPECT_EQ(image.width, 640);
    }
    // Finishing the files adds no dump of its own.
    EXPECT_FALSE(fs::exists(folder() / "dumps" / "0004.txt"));
    EXPECT_EQ(test::readFile(folder() / "dumps" / "0001.txt").substr(0, 6), "first\n");
    // The empty prompt still prints "? ". The 14 characters are the 8 of "first? x", its line end
    // and five more from blank rows, which the text keeps.
    EXPECT_EQ(test::readFile(folder() / "dumps" / "0003.txt").substr(0, 14),
              "first? x\n\n\n\n\n\n");
    EXPECT_EQ(files.exitStatus(0), 0);
}

// Any other name may share the folder; a dump's own would have the new ones mix with it.
TEST_F(ScreenDumpsTest, NamesOfDumps) {
    // A dump's name is digits alone, of no fixed count, followed by .txt or .png.
    for (const char* name : {"0001.txt", "0001.png", "7.txt", "123456.png"}) {
        EXPECT_TRUE(isDumpFileName(name)) << name;
    }
    for (const char* name : {".txt", "0001", "0001.", "0001.jpg", "a001.txt", "0001.txt.bak",
                             "00 1.png", "notes.txt"}) {
        EXPECT_FALSE(isDumpFileName(name)) << name;
    }
}

// Fails as a full disk would. The writer closes the file it is handed, and errno is set after
// fclose, which could change it, because the reported reason is taken from it.
bool failingPictures(std::FILE* file, const machine::RgbImage& /*image*/) {
    std::fclose(file);
    errno = ENOSPC;
    return false;
}

// A folder that cannot hold the dumps, or that holds some already, is refused before the run.
TEST_F(ScreenDumpsTest, OpenRefusesAFolderThatCannotTakeThem) {
    test::writeFile(folder() / "file", "");
    fs::create_directories(folder() / "used");
    test::writeFile(folder() / "used" / "0003.png", "");
    fs::create_directories(folder() / "shared");
    test::writeFile(folder() / "shared" / "notes.txt", "");
    const struct {
        const char* dir;
        PictureWriter pictures;
        const char* refusal; // null when it opens
    } cases[] = {
        {"new", &failingPictures, nullptr},
        {"shared", &failingPictures, nullptr},
        {"used", &failingPictures, "already holds dumps"},
        {"file", &failingPictures, "is not a folder"},
        {"missing/new", &failingPictures, "cannot make the dump folder"},
        {"new", nullptr, "writes no screen dumps"},
    };
    // The cases share one folder and run in order: the first creates "new", so the last is refused
    // for its missing picture writer and not for its folder.
    for (const auto& c : cases) {
        WriteFailures failures;
        ScreenDumps dumps(failures, c.pictures);
        std::string error;
        EXPECT_EQ(dumps.open(path(c.dir), error), c.refusal == nullptr) << c.dir << ": " << error;
        if (c.refusal != nullptr) {
            EXPECT_NE(error.find(c.refusal), std::string::npos) << c.dir << ": " << error;
        }
    }
    EXPECT_TRUE(fs::is_directory(folder() / "new"));
}

// The first dump that cannot be written is one line; the dumps stop there, a file in the way
// is left as it is, and the run ends with status 4.
TEST_F(ScreenDumpsTest, TheFirstFailureIsOneLineAndTheDumpsStop) {
    const struct {
        const char* what;
        PictureWriter pictures;
        const char* line;
    } cases[] = {
        {"a file in the way", &png::writePng, "ttt3d: cannot write {}/0002.txt: File exists\n"},
        {"a picture not written", &failingPictures,
         "ttt3d: cannot write {}/0001.png: No space left on device\n"},
    };
    for (const auto& c : cases) {
        const std::string dir = path(c.what);
        WriteFailures failures;
        ScreenDumps dumps(failures, c.pictures);
        std::string error;
        ASSERT_TRUE(dumps.open(dir, error)) << error;
        // Written after open, which would refuse a folder that already holds a dump's name.
        test::writeFile(dir + "/0002.txt", "precious\n");
        const auto screen = std::make_unique<machine::ScreenState>();
        ::testing::internal::CaptureStderr();
        // With the file in the way, the first call writes 0001, the second fails on 0002.txt and
        // the last two do nothing. With the failing writer the first call already fails, so three
        // follow it in silence.
        for (int i = 0; i < 4; ++i) {
            dumps.dump(*screen);
        }
        std::string line = c.line;
        line.replace(line.find("{}"), 2, dir);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), line) << c.what;
        EXPECT_EQ(test::readFile(dir + "/0002.txt"), "precious\n") << c.what;
        EXPECT_FALSE(fs::exists(dir + "/0002.png")) << c.what;
        EXPECT_FALSE(fs::exists(dir + "/0003.txt")) << c.what;
        // A run that would have ended with 0 gets the write failure's status instead.
        EXPECT_EQ(failures.exitStatus(0), writeFailedStatus) << c.what;
    }
}

} // namespace
} // namespace ttt3d::frontend
