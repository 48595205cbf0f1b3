// The program's exit statuses, one name each, as the README's table of exit statuses lists
// them. A ProgramEnd carries one of these up to the entry point, which returns it.
#pragma once

namespace ttt3d::machine {

// The program ended by itself, the window was closed, or the player quit.
inline constexpr int endedStatus = 0;
// Nothing to play on: no window could be opened or the display went away, no terminal or one
// that closed; also a machine error that no handler took.
inline constexpr int noScreenStatus = 1;
// A bad option or option value, a file that cannot be opened, keys that are no regular file
// or pipe, two options naming one file, a dump folder that holds dumps.
inline constexpr int usageStatus = 2;
// Headless: the keys ran out while the program waited for input.
inline constexpr int keysRanOutStatus = 3;
// A file could not be written in full; the program played on without it.
inline constexpr int writeFailedStatus = 4;
// The program file that the farewell starts is there but cannot be started (once the error
// trap has shown its advice): the status a shell gives a command it finds but cannot run.
inline constexpr int programNotStartedStatus = 126;
// A program that a signal ended has this + the signal's number, as a shell reports one that
// the signal killed.
inline constexpr int signalEndBase = 128;
// The terminal played on closed under the run, which hangs it up: the status of SIGHUP.
inline constexpr int hungUpStatus = signalEndBase + 1;
// Standard output (or the transcript's pipe) lost its reader: the status of SIGPIPE.
inline constexpr int pipeClosedStatus = signalEndBase + 13;

} // namespace ttt3d::machine
