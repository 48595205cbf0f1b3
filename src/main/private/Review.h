// ttt3d --review: a keys file played headless on virtual time, then each game's moves judged
// by the solver, on standard output.
#pragma once

#include "frontend/RunSetUp.h"

namespace ttt3d {

// Plays the run's keys file (options.keysFile) to its end as a headless run of the same options
// would, watching the games, then writes their review and one line of the time taken. Returns
// the exit status: the run's own when it could not start or failed (a keys file refused as
// --keys refuses it: 2), 4 when standard output could not be written, else 0.
int runReview(frontend::RunOptions options);

} // namespace ttt3d
