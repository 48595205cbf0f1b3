// The program loads a front end's module only when that front end is wanted: what it says
// when the module is missing, broken or where someone else could have put it, for each module.
#include "support/RunBinary.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <iostream>

namespace ttt3d {
namespace {

namespace fs = std::filesystem;
using test::freshFolder;
using test::readFile;
using test::writeFile;

struct FrontEnd {
    const char* installed; // where an installed module would be found before the test's
    const char* file;      // the module's name beside the program
    const char* arguments;
    const char* refusal; // how the one line starts
};

constexpr FrontEnd frontEnds[] = {
    {TTT3D_WINDOW_MODULE_INSTALLED, "ttt3d-window.so", "", "ttt3d: cannot open a window ("},
    {TTT3D_TERMINAL_MODULE_INSTALLED, "ttt3d-terminal.so", " --terminal",
     "ttt3d: cannot play in the terminal ("},
};

// The module as built, beside the program in the build tree.
fs::path builtModule(const FrontEnd& frontEnd) {
    return fs::path(TTT3D_BINARY).parent_path() / frontEnd.file;
}

// Runs the copy of the program at `program` for the front end, with no display, no terminal
// and no keys, bounded in time so that a module that holds the loader fails the test.
test::RunResult runCopy(const fs::path& program, const FrontEnd& frontEnd) {
    const fs::path dir = program.parent_path();
    const std::string command = "cd '" + dir.string() +
                                "' && env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 "
                                "timeout 20 '" +
                                program.string() + "'" + frontEnd.arguments +
                                " </dev/null >stdout.txt 2>stderr.txt";
    const int raw = std::system(command.c_str());
    test::RunResult result;
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    result.out = readFile(dir / "stdout.txt");
    result.err = readFile(dir / "stderr.txt");
    return result;
}

void expectRefusedInOneLine(const test::RunResult& run, const FrontEnd& frontEnd,
                            const std::string& inErr) {
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err.find(frontEnd.refusal), 0u) << run.err;
    EXPECT_NE(run.err.find(inErr), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("try --headless\n"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line:\n" << run.err;
    EXPECT_EQ(run.out, "");
}

TEST(FrontEndModule, WithoutAWorkingModuleTheFrontEndIsRefusedInOneLine) {
    const struct {
        const char* name;
        void (*make)(const fs::path& module, const fs::path& built); // null for none
        const char* inErr; // after the module's path (its name when missing)
        bool namesPath;    // the line names the module's whole path
    } cases[] = {
        {"missing", nullptr, " is missing", false},
        {"no shared object",
         [](const fs::path& module, const fs::path&) {
             writeFile(module, "not a shared object\n");
         },
         "cannot be loaded", false},
        // Mapped whole, the first bytes of a module would be SIGBUS where the rest is missing.
        {"cut short in its headers",
         [](const fs::path& module, const fs::path& built) {
             writeFile(module, readFile(built).substr(0, 1000));
         },
         " is cut short", true},
        {"cut short in its code",
         [](const fs::path& module, const fs::path& built) {
             writeFile(module, readFile(built).substr(0, 20000));
         },
         " is cut short", true},
        {"a FIFO",
         [](const fs::path& module, const fs::path&) {
             ASSERT_EQ(mkfifo(module.c_str(), 0600), 0);
         },
         " is no regular file", true},
        {"a link to nothing",
         [](const fs::path& module, const fs::path&) {
             fs::create_symlink(module.parent_path() / "gone.so", module);
         },
         " is a link to nothing", true},
        {"a link that loops",
         [](const fs::path& module, const fs::path&) {
             fs::create_symlink(module.filename(), module);
         },
         " is a link that loops", true},
    };
    for (const FrontEnd& frontEnd : frontEnds) {
        SCOPED_TRACE(frontEnd.file);
        if (fs::exists(frontEnd.installed)) {
            std::cout << "skipped: a front end is installed in " << frontEnd.installed << "\n";
            continue;
        }
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            // A copy of the program alone in a folder, as if the module had not been installed.
            const auto dir = freshFolder(std::string("module-") + frontEnd.file + "-" + c.name);
            fs::copy_file(TTT3D_BINARY, dir / "ttt3d");
            const fs::path module = dir / frontEnd.file;
            if (c.make != nullptr) {
                c.make(module, builtModule(frontEnd));
            }
            const std::string shown = c.namesPath ? module.string() : frontEnd.file;
            expectRefusedInOneLine(runCopy(dir / "ttt3d", frontEnd), frontEnd,
                                   c.make == nullptr || c.namesPath ? shown + c.inErr : c.inErr);
        }
    }
}

// Gives `path` to a user other than root and the one running the test where the test may
// (run as root), else lets everyone write it: either way someone else could change it.
void handToSomeoneElse(const fs::path& path) {
    constexpr uid_t nobody = 65534;
    if (geteuid() == 0) {
        ASSERT_EQ(chown(path.c_str(), nobody, nobody), 0);
    } else {
        fs::permissions(path, fs::perms::others_write, fs::perm_options::add);
    }
}

// Lets the group of `path` write it: `group`, which root may give, or the one it has.
void letGroupWrite(const fs::path& path, gid_t group) {
    ASSERT_EQ(chown(path.c_str(), static_cast<uid_t>(-1), group), 0);
    fs::permissions(path, fs::perms::group_write, fs::perm_options::add);
}

enum class Change { bySomeoneElse, byASharedGroup, byTheOwnersOwnGroup };

TEST(FrontEndModule, AModuleThatSomeoneElseCouldChangeIsNeverLoaded) {
    constexpr gid_t users = 100;   // Debian's group of every user
    constexpr gid_t rootGroup = 0; // root's own
    const struct {
        const char* name;
        bool installedLayout;   // the program in bin/, the module where it is installed
        const char* changeable; // the file or folder handed to someone else, from the top
        bool loaded;            // the module is fit to load
        Change change = Change::bySomeoneElse;
    } cases[] = {
        // A program copied into a folder of its own in a folder that everyone may write (the
        // temporary folder): anyone may make the library folder beside its own.
        {"planted where an installed module would be", true, "lib", false},
        {"in the installed layout, in a folder of someone else", true, "lib/ttt3d", false},
        {"writable by someone else", false, "MODULE", false},
        {"beside the program in a folder someone else can write", false, ".", false},
        {"in the installed layout, owned as the program is", true, nullptr, true},
        {"writable by a group of many", false, "MODULE", false, Change::byASharedGroup},
        {"writable by the group of its owner alone", false, "MODULE", true,
         Change::byTheOwnersOwnGroup},
    };
    for (const FrontEnd& frontEnd : frontEnds) {
        SCOPED_TRACE(frontEnd.file);
        if (fs::exists(frontEnd.installed)) {
            std::cout << "skipped: a front end is installed in " << frontEnd.installed << "\n";
            continue;
        }
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            if (c.change != Change::bySomeoneElse && geteuid() != 0) {
                std::cout << "skipped '" << c.name << "': giving a file a group needs root\n";
                continue;
            }
            const auto top = freshFolder(std::string("planted-") + frontEnd.file + "-" + c.name);
            const fs::path program = top / (c.installedLayout ? "bin/ttt3d" : "ttt3d");
            const fs::path module =
                (c.installedLayout ? (program.parent_path() / TTT3D_MODULES_FROM_PROGRAM) : top)
                    .lexically_normal() /
                frontEnd.file;
            fs::create_directories(program.parent_path());
            fs::create_directories(module.parent_path());
            fs::copy_file(TTT3D_BINARY, program);
            fs::copy_file(builtModule(frontEnd), module);
            fs::path changeable;
            if (c.changeable != nullptr) {
                changeable = std::string(c.changeable) == "MODULE"
                                 ? module
                                 : (top / c.changeable).lexically_normal();
                switch (c.change) {
                case Change::bySomeoneElse:
                    handToSomeoneElse(changeable);
                    break;
                case Change::byASharedGroup:
                    letGroupWrite(changeable, users);
                    break;
                case Change::byTheOwnersOwnGroup:
                    letGroupWrite(changeable, rootGroup);
                    break;
                }
            }
            const test::RunResult run = runCopy(program, frontEnd);
            if (c.loaded) {
                // Loaded, the front end finds no display or no terminal to play on.
                EXPECT_EQ(run.status, 1);
                EXPECT_EQ(run.err.find("front end"), std::string::npos) << run.err;
                continue;
            }
            std::string shownChangeable = changeable.string();
            if (shownChangeable.back() == '/') {
                shownChangeable.pop_back();
            }
            expectRefusedInOneLine(run, frontEnd,
                                   module.string() +
                                       " is refused, as someone other than root and the "
                                       "program's owner can change " +
                                       shownChangeable + ")");
        }
    }
}

// The terminal's speaker is a module of its own: one that may not be loaded is told, and the
// game plays on with the bell.
TEST(FrontEndModule, ASpeakerModuleRefusedForTheTerminalIsTold) {
    const FrontEnd& terminal = frontEnds[1];
    const FrontEnd speaker = {TTT3D_SPEAKER_MODULE_INSTALLED, "ttt3d-speaker.so", "", ""};
    if (fs::exists(speaker.installed) || fs::exists(terminal.installed)) {
        std::cout << "skipped: a front end is installed\n";
        return;
    }
    const auto dir = freshFolder("module-speaker");
    fs::copy_file(TTT3D_BINARY, dir / "ttt3d");
    fs::copy_file(builtModule(terminal), dir / terminal.file);
    fs::copy_file(builtModule(speaker), dir / speaker.file);
    fs::permissions(dir / speaker.file, fs::perms::others_write, fs::perm_options::add);
    // On a terminal of its own (script's) of 100 x 30, quit by Ctrl+Q a second in; what the game
    // shows and says goes to stdout.txt.
    const std::string command = "cd '" + dir.string() +
                                "' && (sleep 1; printf '\\021') | env -u SSH_CONNECTION -u SSH_TTY "
                                "TERM=xterm-256color "
                                "timeout 20 script -qec 'stty rows 30 cols 100; ./ttt3d "
                                "--terminal' /dev/null >stdout.txt 2>&1";
    ASSERT_TRUE(WIFEXITED(std::system(command.c_str())));
    const std::string shown = readFile(dir / "stdout.txt");
    EXPECT_NE(shown.find("ttt3d: no sound device (its front end " + (dir / speaker.file).string() +
                         " is refused, as someone other than root and the program's owner can "
                         "change " +
                         (dir / speaker.file).string() + "); a beep rings the terminal's bell"),
              std::string::npos)
        << shown;
}

} // namespace
} // namespace ttt3d
