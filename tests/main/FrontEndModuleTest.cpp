// The program loads a front end's module only when that front end is wanted: what it says
// when the module is missing or broken, for each module.
#include "support/RunBinary.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>

namespace ttt3d {
namespace {

namespace fs = std::filesystem;
using test::freshFolder;
using test::readFile;
using test::writeFile;

TEST(FrontEndModule, WithoutAWorkingModuleTheFrontEndIsRefusedInOneLine) {
    const struct {
        const char* installed; // where an installed module would be found first
        const char* file;      // the module's name beside the program
        const char* arguments;
        const char* refusal; // how the one line starts
    } frontEnds[] = {
        {TTT3D_WINDOW_MODULE_INSTALLED, "ttt3d-window.so", "", "ttt3d: cannot open a window ("},
        {TTT3D_TERMINAL_MODULE_INSTALLED, "ttt3d-terminal.so", " --terminal",
         "ttt3d: cannot play in the terminal ("},
    };
    const struct {
        const char* name;
        const char* module; // beside the program; null for none
        const char* inErr;  // after the module's name when null
    } cases[] = {
        {"missing", nullptr, " is missing"},
        {"broken", "not a shared object\n", "cannot be loaded"},
    };
    for (const auto& frontEnd : frontEnds) {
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
            if (c.module != nullptr) {
                writeFile(dir / frontEnd.file, c.module);
            }
            const std::string command = "cd '" + dir.string() + "' && ./ttt3d" +
                                        frontEnd.arguments + " </dev/null >stdout.txt 2>stderr.txt";
            const int raw = std::system(command.c_str());
            ASSERT_TRUE(WIFEXITED(raw));
            EXPECT_EQ(WEXITSTATUS(raw), 1);
            const std::string err = readFile(dir / "stderr.txt");
            const std::string inErr =
                c.module == nullptr ? frontEnd.file + std::string(c.inErr) : c.inErr;
            EXPECT_EQ(err.find(frontEnd.refusal), 0u) << err;
            EXPECT_NE(err.find(inErr), std::string::npos) << err;
            EXPECT_NE(err.find("try --headless\n"), std::string::npos) << err;
            EXPECT_EQ(err.find('\n'), err.size() - 1) << "one line:\n" << err;
            EXPECT_EQ(readFile(dir / "stdout.txt"), "");
        }
    }
}

} // namespace
} // namespace ttt3d
