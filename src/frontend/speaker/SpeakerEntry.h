// The speaker alone, as a module of its own that the program opens for a front end without a
// sound library (the terminal playing locally): such a run maps SDL's audio but none of the
// window's code. speakerEntryName is the symbol the program looks up there.
#pragma once

#include "frontend/HostClock.h"
#include "frontend/SoundDevice.h"

#include <string>

namespace ttt3d::speaker {

// The speaker on `clock`; `name` is the program's to the sound server, and the caller owns
// the speaker. Null, with `error` saying why, when no sound device opens.
extern "C" frontend::SoundDevice*
ttt3dOpenSpeaker(const char* name, const frontend::HostClock* clock, std::string* error);
using SpeakerEntry = decltype(&ttt3dOpenSpeaker);
inline constexpr const char* speakerEntryName = "ttt3dOpenSpeaker";

} // namespace ttt3d::speaker
