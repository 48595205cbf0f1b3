// The part of a Host that the front ends on real time share (the window, the terminal): the
// clock, the keys of a keys file first and the player's after them, the player's requests
// kept apart from the keys (a readout recorded among the keys read), the end of every wait
// once a stop signal came, and the hand-over to another program. A front end derives from it
// and writes its own waiting, drawing and sound: the calls below that it must provide.
#pragma once

#include "frontend/HostClock.h"
#include "frontend/OutputHost.h"
#include "frontend/keys/KeyBytes.h"
#include "frontend/keys/KeyQueue.h"
#include "frontend/keys/RequestQueue.h"
#include "frontend/system/StopSignals.h"
#include "machine/Host.h"

#include <string_view>

namespace ttt3d::frontend {

class RealTimeHost : public OutputHost {
public:
    machine::Micros now() const final { return clock_.now(); }
    // The keys file's keys come first, each once the front end has served its wait before it
    // (as if typed just then); once they run out the player's typed keys take over for good. A
    // request that waits comes before any key and leaves the key where it is.
    machine::Key readKey() final;
    // A readout or a hint goes into the recording of the keys as it is taken, among the keys
    // read, so that a replay asks for it too.
    machine::Request takeRequest() final;
    // frontend::startInPlace, with the front end's releaseForProgram and
    // takeBackAfterFailedStart.
    int startProgram(std::string_view fileName) final;

protected:
    // `fileKeys` (may be null): the keys fed first. The clock and the signals outlive the host.
    RealTimeHost(const HostClock& clock, StopSignals& signals, OutputFiles& outputs,
                 KeyBytes* fileKeys)
        : OutputHost(outputs), clock_(clock), signals_(signals), fileKeys_(fileKeys) {}

    // A wait of the system is cut into pieces of at most this much: it counts in int
    // milliseconds.
    static constexpr machine::Micros longestWait = 10'000'000;

    StopSignals& signals() { return signals_; }
    // Whether keys of the keys file are still to come.
    bool fileKeysLeft() const { return fileKeys_ != nullptr; }

private:
    // Where the front end's input keeps the keys the player typed and the player's requests.
    virtual KeyQueue& typedKeys() = 0;
    virtual RequestQueue& requests() = 0;
    // Serves the front end (its events, the picture as the machine left it) before a key is
    // taken; returns at once when a request waits.
    virtual void serveBeforeKey() = 0;
    // Serves the front end until a typed key or a request waits.
    virtual void serveUntilTyped() = 0;
    // A key goes to the machine.
    virtual void keyGiven() {}
    // Before the process is handed over, the files complete already: gives back the devices
    // and whatever the front end took of the terminal or the display.
    virtual void releaseForProgram() = 0;
    // After a start that failed, the stop signals caught again: takes back what the error trap
    // needs to show its advice.
    virtual void takeBackAfterFailedStart() = 0;
    // Whether a failed start's line is said on what releaseForProgram gave back (HandOver).
    virtual bool saysStartFailureReleased() const { return false; }

    // The next key of the keys file; false once it has none (and from then on).
    bool fileKey(machine::Key& key);

    const HostClock& clock_;
    StopSignals& signals_;
    KeyBytes* fileKeys_;
};

} // namespace ttt3d::frontend
