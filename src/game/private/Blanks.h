// Runs of blanks that wipe what a message left on a row.
#pragma once

#include <string_view>

namespace ttt3d {

// count blanks, 0..40 (a whole row of the graphics screen).
constexpr std::string_view blanks(int count) {
    constexpr std::string_view row = "                                        ";
    return row.substr(0, static_cast<std::size_t>(count));
}

} // namespace ttt3d
