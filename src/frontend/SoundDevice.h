// The speaker through a sound device, as a front end without a sound library of its own
// borrows it from the window module (which holds the one that sounds).
#pragma once

#include "frontend/HostClock.h"
#include "machine/Host.h"

#include <memory>
#include <string>

namespace ttt3d::frontend {

// Tones on the owner's clock. The device's stream stops once nothing has sounded for a
// while, so that nothing wakes at a prompt; the owner wakes at idleStopAt and calls stopIfIdle.
class SoundDevice {
public:
    SoundDevice() = default;
    SoundDevice(const SoundDevice&) = delete;
    SoundDevice& operator=(const SoundDevice&) = delete;
    // Lets what was scheduled before now finish, then releases the device.
    virtual ~SoundDevice() = default;

    // Opens the device again after close; on failure `error` says why and it stays silent.
    virtual bool open(std::string& error) = 0;
    // Releases the device, as before another program takes the process's place.
    virtual void close() = 0;

    // Called from one thread, the machine's; a tone whose start has passed sounds whole.
    virtual void sound(machine::Micros start, machine::Micros length, int hertz) = 0;
    virtual void silence(machine::Micros from) = 0;

    // When the stream is to stop because nothing sounds (a very late time while it is
    // stopped).
    virtual machine::Micros idleStopAt() const = 0;
    virtual void stopIfIdle(machine::Micros now) = 0;
};

// Opens the speaker of the window module on `clock`, which outlives it. Null when there is
// none: `error` then says why the device did not open, or stays empty when the module itself
// cannot be had (a program without a window, which plays without telling).
using SoundDeviceOpener = std::unique_ptr<SoundDevice> (*)(const HostClock& clock,
                                                           std::string& error);

} // namespace ttt3d::frontend
