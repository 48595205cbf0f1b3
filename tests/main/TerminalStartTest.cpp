// The program loads the terminal front end only to play in the terminal: what it says when the
// front end is missing or broken.
#include "support/RunBinary.h"

#include <gtest/gtest.h>

namespace ttt3d {
namespace {

namespace fs = std::filesystem;
using test::freshFolder;
using test::readFile;
using test::writeFile;

TEST(TerminalStart, WithoutAWorkingFrontEndTheTerminalIsRefusedInOneLine) {
    if (fs::exists(TTT3D_TERMINAL_MODULE_INSTALLED)) {
        GTEST_SKIP() << "a terminal front end is installed in " TTT3D_TERMINAL_MODULE_INSTALLED;
    }
    const struct {
        const char* name;
        const char* module; // beside the program; null for none
        const char* inErr;
    } cases[] = {
        {"missing", nullptr, "ttt3d-terminal.so is missing"},
        {"broken", "not a shared object\n", "cannot be loaded"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A copy of the program alone in a folder, as if the module had not been installed.
        const auto dir = freshFolder(std::string("terminal-module-") + c.name);
        fs::copy_file(TTT3D_BINARY, dir / "ttt3d");
        if (c.module != nullptr) {
            writeFile(dir / "ttt3d-terminal.so", c.module);
        }
        const std::string command = "cd '" + dir.string() +
                                    "' && ./ttt3d --terminal </dev/null >stdout.txt "
                                    "2>stderr.txt";
        const int raw = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(raw));
        EXPECT_EQ(WEXITSTATUS(raw), 1);
        const std::string err = readFile(dir / "stderr.txt");
        EXPECT_EQ(err.find("ttt3d: cannot play in the terminal ("), 0u) << err;
        EXPECT_NE(err.find(c.inErr), std::string::npos) << err;
        EXPECT_NE(err.find("try --headless\n"), std::string::npos) << err;
        EXPECT_EQ(err.find('\n'), err.size() - 1) << "one line:\n" << err;
        EXPECT_EQ(readFile(dir / "stdout.txt"), "");
    }
}

} // namespace
} // namespace ttt3d
