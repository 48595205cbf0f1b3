// Files the program cannot write: each failure is one line naming the file, the game goes on,
// and the status tells a script that something was lost. A closed pipe ends the run at once.
#include "support/LineCount.h"
#include "support/RunBinary.h"
#include "support/TmpfsMount.h"
#include "support/WavReader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sys/stat.h>

namespace ttt3d::frontend {
namespace {

namespace fs = std::filesystem;
using test::freshFolder;
using test::lineCount;
using test::readFile;
using test::runTtt3d;
using test::threeGamesKeys;
using test::writeFile;

constexpr const char* lastLine = "Please double check it.\n";

// The data size in the header matches what the file holds.
void expectWavComplete(const fs::path& path) {
    const std::string wav = readFile(path);
    ASSERT_GE(wav.size(), 44u) << path;
    std::uint32_t dataBytes = 0;
    std::memcpy(&dataBytes, wav.data() + 40, 4);
    EXPECT_EQ(dataBytes, wav.size() - 44) << path;
}

// Every dump left is whole: none is empty, and each picture ends with its last chunk.
void expectDumpsWhole(const fs::path& folder) {
    const std::string pictureEnd("\0\0\0\0IEND\xAE\x42\x60\x82", 12);
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string dump = readFile(entry.path());
        EXPECT_NE(dump, "") << entry.path();
        if (entry.path().extension() == ".png") {
            EXPECT_TRUE(dump.ends_with(pictureEnd)) << entry.path();
        }
    }
}

// What is left is what made it to the disk, whole: a recording's header counts the samples the
// file holds, a dump that could not be written is gone.
TEST(OutputFiles, AFullDiskIsOneLineAndStatus4AndTheGamePlaysOn) {
    const auto dir = freshFolder("full-disk");
    const test::TmpfsMount disk(dir / "small", "size=48k", test::MountAccess::readWrite);
    const struct {
        const char* arguments;
        const char* streams;
        const char* named;
        bool needsDisk;
        void (*left)(const fs::path&); // checks the file or folder it names, if any
    } cases[] = {
        {"--transcript /dev/full", ">stdout.txt", "the transcript /dev/full", false, nullptr},
        {"", ">/dev/full", "standard output", false, nullptr},
        {"--audio-out /dev/full", ">stdout.txt", "the recording /dev/full", false, nullptr},
        {"--record /dev/full", ">stdout.txt", "the keys to /dev/full", false, nullptr},
        {"--audio-out small/game.wav", ">stdout.txt", "the recording small/game.wav", true,
         &expectWavComplete},
        {"--dump-dir small/dumps", ">stdout.txt", "small/dumps/00", true, &expectDumpsWhole},
    };
    for (const auto& c : cases) {
        if (c.needsDisk && !disk.mounted()) {
            std::printf("skipped '%s': mounting a small tmpfs needs root\n", c.arguments);
            continue;
        }
        fs::remove_all(dir / "small" / "dumps");
        fs::remove(dir / "small" / "game.wav");
        const auto result =
            runTtt3d(dir, "--headless --keys '" + threeGamesKeys + "' " + c.arguments,
                     "</dev/null " + std::string(c.streams));
        EXPECT_EQ(result.status, 4) << c.arguments << c.streams;
        EXPECT_EQ(lineCount(result.err), 1u) << c.arguments << c.streams << result.err;
        EXPECT_NE(result.err.find(std::string("cannot write ") + c.named), std::string::npos)
            << result.err;
        if (std::string(c.streams) == ">stdout.txt" &&
            std::string(c.arguments).find("--transcript") == std::string::npos) {
            EXPECT_TRUE(result.out.ends_with(lastLine)) << c.arguments << ": played to the end";
        }
        if (c.left != nullptr) {
            const std::string arguments = c.arguments;
            c.left(dir / arguments.substr(arguments.find(' ') + 1));
        }
    }
}

TEST(OutputFiles, AClosedPipeEndsTheRunAtOnceWithStatus141AndTheFilesComplete) {
    const auto dir = freshFolder("closed-pipe");
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    close(out[0]);
    const int keys = open(threeGamesKeys.c_str(), O_RDONLY);
    ASSERT_GE(keys, 0);
    const pid_t pid = test::startTtt3d(
        dir, {"--headless", "--audio-out", "game.wav", "--dump-dir", "dumps"}, keys, out[1]);
    close(out[1]);
    close(keys);
    EXPECT_EQ(test::waitForExit(pid, 20000), 141);
    EXPECT_EQ(readFile(dir / "stderr.txt"), "") << "quietly, as other programs on a pipe";
    expectWavComplete(dir / "game.wav");
    // At the first question the transcript is written, and that is where the run ended.
    EXPECT_TRUE(fs::exists(dir / "dumps" / "0006.txt"));
    EXPECT_FALSE(fs::exists(dir / "dumps" / "0007.txt"));
}

// Copies what comes through the named pipe `fifo` into the file `into`, in a process of its
// own; returns at once with its process id.
pid_t drainPipe(const fs::path& fifo, const fs::path& into) {
    const pid_t pid = fork();
    if (pid != 0) {
        return pid;
    }
    const int in = open(fifo.c_str(), O_RDONLY);
    const int out = open(into.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    char buffer[65536];
    ssize_t got = 0;
    while (in >= 0 && out >= 0 && (got = read(in, buffer, sizeof buffer)) > 0) {
        if (write(out, buffer, static_cast<std::size_t>(got)) != got) {
            _exit(1);
        }
    }
    _exit(in >= 0 && out >= 0 && got == 0 ? 0 : 1);
}

// A pipe that is read gets what a file gets; a WAV's header cannot be gone back to there, so
// it gives the sizes as unknown (0xFFFFFFFF), as streaming writers do.
TEST(OutputFiles, APipeThatIsReadGetsWhatAFileGets) {
    const auto dir = freshFolder("read-pipe");
    ASSERT_EQ(mkfifo((dir / "p").c_str(), 0644), 0);
    const std::string unknown = "\xFF\xFF\xFF\xFF";
    for (const char* option : {"--audio-out", "--transcript", "--record"}) {
        const std::string run = "--headless --keys '" + threeGamesKeys + "' " + option;
        const auto toFile = runTtt3d(dir, run + " file");
        ASSERT_EQ(toFile.status, 0) << option << toFile.err;
        const pid_t reader = drainPipe(dir / "p", dir / "piped");
        const auto toPipe = runTtt3d(dir, run + " p");
        EXPECT_EQ(test::waitForExit(reader, 20000), 0) << option;
        EXPECT_EQ(toPipe.status, 0) << option;
        EXPECT_EQ(toPipe.err, "") << option;
        std::string expected = readFile(dir / "file");
        if (std::string(option) == "--audio-out") {
            ASSERT_GE(expected.size(), 44u);
            expected.replace(4, 4, unknown).replace(40, 4, unknown);
        }
        EXPECT_EQ(readFile(dir / "piped"), expected) << option;
    }
}

TEST(OutputFiles, DumpsAreCreatedNewNeverWrittenThroughALink) {
    const auto dir = freshFolder("dump-link");
    writeFile(dir / "elsewhere.txt", "precious\n");
    int keysPipe[2];
    ASSERT_EQ(pipe(keysPipe), 0);
    const int out = open((dir / "out.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const pid_t pid =
        test::startTtt3d(dir, {"--headless", "--dump-dir", "dumps"}, keysPipe[0], out);
    close(keysPipe[0]);
    close(out);
    // At the name question six dumps exist; the next one is laid as a trap.
    for (int i = 0; i < 1000 && !fs::exists(dir / "dumps" / "0006.png"); ++i) {
        usleep(10'000);
    }
    fs::create_symlink(dir / "elsewhere.txt", dir / "dumps" / "0007.txt");
    const std::string keys = readFile(threeGamesKeys);
    ASSERT_EQ(write(keysPipe[1], keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
    close(keysPipe[1]);
    EXPECT_EQ(test::waitForExit(pid, 20000), 4);
    EXPECT_EQ(readFile(dir / "elsewhere.txt"), "precious\n");
    const std::string err = readFile(dir / "stderr.txt");
    EXPECT_EQ(lineCount(err), 1u) << err;
    EXPECT_NE(err.find("dumps/0007.txt: File exists"), std::string::npos) << err;
    EXPECT_TRUE(readFile(dir / "out.txt").ends_with(lastLine));
}

} // namespace
} // namespace ttt3d::frontend
