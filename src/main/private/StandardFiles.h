// The program's standard files as it starts, before anything else opens a file.
#pragma once

namespace ttt3d {

// Standard input, output and error that are closed at start are opened on the null device,
// so that no file of the program's own (the stop signals' pipe, say) lands on one of them and
// is taken for it: a closed standard input reads as no keys, a closed output takes what is
// written. On Windows all three also pass bytes through unchanged (no CR added before LF, no
// end at Ctrl+Z), as the keys and the transcript are bytes. False after one line on standard
// error (where it can be written) when one cannot be.
bool openClosedStandardFiles();

// The program ends with `status`, which it returns. On Windows a program that no console
// shows (a double-click) shows what it said on standard error in a message box, when it
// ends with a failure; elsewhere standard error is seen where it goes.
int showFailureUnseen(int status);

} // namespace ttt3d
