#include "frontend/files/ScreenDumps.h"

#include "frontend/files/OutputFiles.h"
#include "frontend/headless/private/HeadlessHost.h"
#include "machine/Machine.h"
#include "machine/ScreenState.h"
#include "media/png/PngFile.h"
#include "support/LineCount.h"
#include "support/PngReader.h"
#include "support/RunBinary.h"
#include "support/TempFolder.h"
#include "support/TmpfsMount.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace ttt3d::frontend {
namespace {

namespace fs = std::filesystem;

// Named after the class it tests, so the suite reads ScreenDumps; the class itself is
// frontend::ScreenDumps.
class ScreenDumps : public test::TempFolderTest {};

TEST_F(ScreenDumps, NumberedAtEachInputAndPause) {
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
    EXPECT_FALSE(fs::exists(folder() / "dumps" / "0004.txt"));
    EXPECT_EQ(test::readFile(folder() / "dumps" / "0001.txt").substr(0, 6), "first\n");
    EXPECT_EQ(test::readFile(folder() / "dumps" / "0003.txt").substr(0, 14),
              "first? x\n\n\n\n\n\n");
    EXPECT_EQ(files.exitStatus(0), 0);
}

// Any other name may share the folder; a dump's own would have the new ones mix with it.
TEST_F(ScreenDumps, NamesOfDumps) {
    for (const char* name : {"0001.txt", "0001.png", "7.txt", "123456.png"}) {
        EXPECT_TRUE(isDumpFileName(name)) << name;
    }
    for (const char* name : {".txt", "0001", "0001.", "0001.jpg", "a001.txt", "0001.txt.bak",
                             "00 1.png", "notes.txt"}) {
        EXPECT_FALSE(isDumpFileName(name)) << name;
    }
}

bool failingPictures(std::FILE* file, const machine::RgbImage& /*image*/) {
    std::fclose(file);
    errno = ENOSPC;
    return false;
}

// A folder that cannot hold the dumps, or that holds some already, is refused before the run.
TEST_F(ScreenDumps, OpenRefusesAFolderThatCannotTakeThem) {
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
    for (const auto& c : cases) {
        WriteFailures failures;
        frontend::ScreenDumps dumps(failures, c.pictures);
        std::string error;
        EXPECT_EQ(dumps.open(path(c.dir), error), c.refusal == nullptr) << c.dir << ": " << error;
        if (c.refusal != nullptr) {
            EXPECT_NE(error.find(c.refusal), std::string::npos) << c.dir << ": " << error;
        }
    }
    EXPECT_TRUE(fs::is_directory(folder() / "new"));
}

// A folder for one run of the program: the keys file k, a file x and an empty dump folder d.
fs::path runFolder(const fs::path& dir) {
    fs::create_directories(dir / "d");
    test::writeFile(dir / "k", "Bob\nn\n");
    test::writeFile(dir / "x", "x\n");
    return dir;
}

// The program refuses such a folder in one line, and a link among the dumps is left alone.
TEST_F(ScreenDumps, ADumpFolderThatHoldsDumpsIsRefused) {
    const struct {
        const char* name;
        bool link;
    } cases[] = {{"0001.txt", false}, {"0042.png", false}, {"0002.txt", true}};
    for (const auto& c : cases) {
        const auto dir = runFolder(folder() / c.name);
        if (c.link) {
            fs::create_symlink(dir / "x", dir / "d" / c.name);
        } else {
            test::writeFile(dir / "d" / c.name, "old\n");
        }
        test::writeFile(dir / "d" / "notes.txt", "not a dump\n");
        const auto result = test::runTtt3d(dir, "--headless --keys k --dump-dir d");
        EXPECT_EQ(result.status, 2) << c.name;
        EXPECT_EQ(test::lineCount(result.err), 1u) << result.err;
        EXPECT_NE(result.err.find("already holds dumps"), std::string::npos) << result.err;
        EXPECT_EQ(test::readFile(dir / "x"), "x\n") << c.name;
    }
    const auto dir = runFolder(folder() / "others");
    test::writeFile(dir / "d" / "notes.txt", "not a dump\n");
    EXPECT_EQ(test::runTtt3d(dir, "--headless --keys k --dump-dir d").status, 3)
        << "other files do not count";
}

// A folder the dumps cannot be made in is refused in one line before the game, as a
// transcript there would be.
TEST_F(ScreenDumps, ADumpFolderThatCannotBeWrittenIsRefusedBeforeTheGame) {
    enum class Needs { readOnlyMount, notRoot };
    const auto dir = runFolder(folder());
    const test::TmpfsMount readOnly(dir / "ro", "size=16k", test::MountAccess::readOnly);
    fs::create_directories(dir / "locked");
    fs::permissions(dir / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    const struct {
        const char* dumpDir;
        Needs needs;
        const char* refusal;
    } cases[] = {
        {"ro", Needs::readOnlyMount, "cannot write in the dump folder ro: Read-only file system"},
        {"ro/new", Needs::readOnlyMount, "cannot make the dump folder ro/new"},
        {"locked", Needs::notRoot, "cannot write in the dump folder locked: Permission denied"},
    };
    for (const auto& c : cases) {
        if (c.needs == Needs::readOnlyMount ? !readOnly.mounted() : geteuid() == 0) {
            std::printf("skipped '%s': %s\n", c.dumpDir,
                        c.needs == Needs::readOnlyMount ? "mounting needs root"
                                                        : "root may write anywhere");
            continue;
        }
        const auto result =
            test::runTtt3d(dir, std::string("--headless --keys k --dump-dir ") + c.dumpDir);
        EXPECT_EQ(result.status, 2) << c.dumpDir;
        EXPECT_EQ(test::lineCount(result.err), 1u) << result.err;
        EXPECT_NE(result.err.find(c.refusal), std::string::npos) << result.err;
        EXPECT_EQ(result.out, "") << c.dumpDir << ": no game played";
    }
    EXPECT_TRUE(fs::is_empty(dir / "locked"));
}

// The first dump that cannot be written is one line; the dumps stop there, a file in the way
// is left as it is, one made but not written whole is removed, and the run ends with status 4.
TEST_F(ScreenDumps, TheFirstFailureIsOneLineAndTheDumpsStop) {
    const struct {
        const char* what;
        PictureWriter pictures;
        const char* line;
        const char* kept; // the first picture, when it is written whole
    } cases[] = {
        {"a file in the way", &png::writePng, "ttt3d: cannot write {}/0002.txt: File exists\n",
         "0001.png"},
        {"a picture not written", &failingPictures,
         "ttt3d: cannot write {}/0001.png: No space left on device\n", nullptr},
    };
    for (const auto& c : cases) {
        const std::string dir = path(c.what);
        WriteFailures failures;
        frontend::ScreenDumps dumps(failures, c.pictures);
        std::string error;
        ASSERT_TRUE(dumps.open(dir, error)) << error;
        test::writeFile(dir + "/0002.txt", "precious\n");
        const auto screen = std::make_unique<machine::ScreenState>();
        ::testing::internal::CaptureStderr();
        for (int i = 0; i < 4; ++i) {
            dumps.dump(*screen);
        }
        std::string line = c.line;
        line.replace(line.find("{}"), 2, dir);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), line) << c.what;
        EXPECT_EQ(test::readFile(dir + "/0002.txt"), "precious\n") << c.what;
        EXPECT_EQ(fs::exists(dir + "/0001.png"), c.kept != nullptr) << c.what;
        EXPECT_FALSE(fs::exists(dir + "/0002.png")) << c.what;
        EXPECT_FALSE(fs::exists(dir + "/0003.txt")) << c.what;
        EXPECT_EQ(failures.exitStatus(0), machine::writeFailedStatus) << c.what;
    }
}

} // namespace
} // namespace ttt3d::frontend
