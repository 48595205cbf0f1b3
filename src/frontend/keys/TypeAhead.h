// How many keys wait for the program to read them, in the window, the terminal and the page
// alike.
#pragma once

namespace ttt3d::frontend {

// Keys typed while the program is busy wait in a buffer of 15, as a PC's keyboard buffer
// holds them; further keys are lost.
inline constexpr int typeAheadKeys = 15;
// A paste may fill a whole input line at once, which typing never could.
inline constexpr int pastedKeys = 256;

} // namespace ttt3d::frontend
