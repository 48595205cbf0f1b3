#include "frontend/WriteFailures.h"

namespace ttt3d::frontend {

// Windows has no signal for a pipe whose reader went away: the write fails with EPIPE or
// EINVAL, and WriteFailures reports it.
void catchPipeSignal() {}

} // namespace ttt3d::frontend
