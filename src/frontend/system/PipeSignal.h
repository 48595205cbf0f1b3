// Writes to a pipe whose reader went away, as the system tells them.
#pragma once

namespace ttt3d::frontend {

// The errno of the call that just failed; EIO for one that set none (a short fwrite), EPIPE
// for a write to a pipe whose reader went away on every system.
int lastError();

// From here on a closed pipe shows as EPIPE on the write, so that the run can end with its
// files complete where the signal would kill the process halfway. A program started in this
// one's place gets the signal's default action back.
void catchPipeSignal();

} // namespace ttt3d::frontend
