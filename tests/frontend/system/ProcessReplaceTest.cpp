// The rule of a plain file name, which both systems' starts of another program apply with
// their own separators.
#include "frontend/system/ProcessReplace.h"

#include <gtest/gtest.h>

#include <string_view>

namespace ttt3d::frontend {
namespace {

TEST(ProcessReplace, APlainFileNameStaysInTheCurrentFolder) {
    using namespace std::string_view_literals;
    constexpr std::string_view posix = "/";
    constexpr std::string_view windows = "/\\:";
    const struct {
        std::string_view name;
        std::string_view separators;
        bool plain;
    } cases[] = {
        {"MENU.PGM", posix, true},
        {"MENU.PGM", windows, true},
        {"", posix, false},
        {".", posix, false},
        {"..", windows, false},
        {"...", posix, true},
        {"sub/MENU.PGM", posix, false},
        {"a\\b", posix, true},
        {"a\\b", windows, false},
        {"C:MENU.PGM", windows, false},
        {"a\0b"sv, posix, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(plainFileName(c.name, c.separators), c.plain) << c.name << " " << c.separators;
    }
}

} // namespace
} // namespace ttt3d::frontend
