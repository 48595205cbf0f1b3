// The machine's characters: printable ASCII, which its keyboard types and its character set
// draws. Any other byte types nothing and shows as a blank cell.
#pragma once

namespace ttt3d::machine {

inline constexpr int firstPrintable = 32; // ' '
inline constexpr int lastPrintable = 126; // '~'

constexpr bool printable(int c) {
    return c >= firstPrintable && c <= lastPrintable;
}

} // namespace ttt3d::machine
