// The program's one piece of music: a quick run up the scale, partly down and up to a high C.
#pragma once

#include "machine/Machine.h"

#include <string_view>

namespace ttt3d {

// Sets octave, length, tempo and background play itself, so it sounds the same whatever
// music came before it. Fifteen notes, thirty places in the music queue.
inline constexpr std::string_view tuneMusic = "MBL12T128O3CDEFGABFEDCBADO4C";

// Returns once the whole tune is queued, which means waiting while the queue is full.
void playTune(machine::Machine& machine);

} // namespace ttt3d
