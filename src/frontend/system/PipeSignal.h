// Writes that the system refuses (a pipe whose reader went away, a file at its size limit), as
// it tells them.
#pragma once

namespace ttt3d::frontend {

// The errno of the call that just failed; EIO for one that set none (a short fwrite), EPIPE
// for a write to a pipe whose reader went away on every system.
int lastError();

// From here on a closed pipe shows as EPIPE on the write, and a file grown to the process's
// limit of a file's size (ulimit -f) as EFBIG, so that the run can end with its files complete
// where the signal (SIGPIPE, SIGXFSZ) would kill the process halfway. A program started in
// this one's place gets the signals' default actions back.
void catchWriteSignals();

} // namespace ttt3d::frontend
