// Every wait of the machine, and the player's requests that cut waits short or ask for the
// readout.
#pragma once

#include "machine/Host.h"
#include "machine/Readout.h"

namespace ttt3d::machine {

// What a skip or a quit silences at once. Waits knows it through this alone, so that what
// sounds may itself wait.
class Silenceable {
public:
    // Drops everything queued and not yet played; none of it may sound from now on.
    virtual void stop() = 0;

protected:
    ~Silenceable() = default;
};

enum class WaitEnd { reached, skipped };

class Waits {
public:
    // `sound` is what a skip or a quit stops, `readout` what answers a readout request and
    // `hint` a hint request; all must outlive the Waits.
    Waits(Host& host, Silenceable& sound, Readout& readout, Readout& hint)
        : host_(host), sound_(sound), readout_(readout), hint_(hint) {}
    Waits(const Waits&) = delete;
    Waits& operator=(const Waits&) = delete;

    // Waits on the host's clock until the deadline and then takes the requests made meanwhile.
    // While skipping ahead it returns at once without waiting (skipped). A skip requested
    // meanwhile ends this wait at once, stops `sound` and makes every later wait return at
    // once until atInput; a quit ends the program with status 0 (throws ProgramEnd); a
    // readout or a hint is answered and the wait goes on to its deadline.
    WaitEnd until(Micros deadline);
    // True from a skip until the program next asks for input: nothing is to sound meanwhile.
    bool skipping() const { return skipping_; }

    // The program asks for input: skipping ends, and a skip made now is dropped (there is
    // nothing left to skip); a quit still ends the program, a readout is answered.
    // `keyRequest` is the request that the key just read makes itself (Key::request), taken
    // before those waiting in the host.
    void atInput(Request keyRequest = Request::none);

private:
    enum class Moment { inWait, atInput };
    void takeRequests(Moment moment);
    void take(Request request, Moment moment);
    [[noreturn]] void quit();

    Host& host_;
    Silenceable& sound_;
    Readout& readout_;
    Readout& hint_;
    bool skipping_ = false;
};

} // namespace ttt3d::machine
