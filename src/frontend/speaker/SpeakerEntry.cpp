/*
 * Creates a speaker, opens it and hands it over as a raw pointer; one that fails to open is
 * destroyed here.
 */
#include "frontend/speaker/SpeakerEntry.h"

#include "frontend/speaker/Speaker.h"

#include <memory>

namespace ttt3d::speaker {

frontend::SoundDevice* ttt3dOpenSpeaker(const char* name, const frontend::HostClock* clock,
                                        std::string* error) {
    setLibraryHints(name);
    // The speaker keeps a reference to the clock, so the clock must outlive it.
    auto speaker = std::make_unique<Speaker>(*clock);
    if (!speaker->open(*error)) {
        return nullptr;
    }
    return speaker.release();
}

} // namespace ttt3d::speaker
