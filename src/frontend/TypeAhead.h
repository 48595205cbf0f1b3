// How many keys wait for the program to read them, in the window and the page alike.
#pragma once

namespace ttt3d::frontend {

// Keys typed while the program is busy: as many as the keyboard buffer of the machines the
// game was written for held; further keys are lost.
inline constexpr int typeAheadKeys = 15;
// A paste may fill a whole input line at once, which typing never could.
inline constexpr int pastedKeys = 256;

} // namespace ttt3d::frontend
