// Counting the lines of a program's output, for the rule that each failure is one line.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>

namespace ttt3d::test {

// The newline characters in `text`: its complete lines.
inline std::size_t lineCount(const std::string& text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

} // namespace ttt3d::test
