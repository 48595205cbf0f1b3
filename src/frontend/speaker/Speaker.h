// The speaker through the sound device, for the window and, as a module of its own, for the
// terminal. The audio library stays inside the folder's sources.
//
// The device's stream runs only while there is something to hear: once nothing has sounded
// for a while it is stopped, so that neither its thread nor the sound server wakes, and the
// next tone starts it again.
#pragma once

#include "frontend/HostClock.h"
#include "frontend/SoundDevice.h"
#include "machine/Host.h"

#include <memory>
#include <string>

namespace ttt3d::speaker {

// The device's format; a test reading back what the device was sent expects it.
inline constexpr int speakerSampleRate = 48000;
inline constexpr int speakerChannels = 1; // signed 16-bit samples in the machine's byte order
// Gentle: a square wave at full scale is harsh.
inline constexpr int speakerAmplitude = 4000;
// How long the stream runs on after the last tone has ended.
inline constexpr machine::Micros speakerIdleStop = 2'000'000;

// What the sound library is told before it starts: `name` is the program's to the sound
// server, and the stop signals are the program's own.
void setLibraryHints(const char* name);

class Speaker final : public frontend::SoundDevice {
public:
    explicit Speaker(const frontend::HostClock& clock);
    ~Speaker() override;

    // Opens the default sound device and starts its stream; on failure `error` says why and
    // the speaker stays silent.
    bool open(std::string& error) override;
    // Until the next open, keeps the tones asked for (as many as the device's schedule holds)
    // and plays them once it has opened, each tune as late as its first tone: for a window
    // that shows its first picture before it waits for the device. Close drops them.
    void holdUntilOpen();
    // Lets what was scheduled before now finish playing (as long as the device keeps taking
    // samples), then releases the device.
    void close() override;
    bool isOpen() const;

    // Called from one thread, the machine's. A tone whose start has passed already sounds
    // whole, from the next sample the device takes.
    void sound(machine::Micros start, machine::Micros length, int hertz) override;
    void silence(machine::Micros from) override;

    // When the stream is to stop because nothing sounds (a very late time while it is
    // stopped); the owner calls stopIfIdle then.
    machine::Micros idleStopAt() const override;
    void stopIfIdle(machine::Micros now) override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace ttt3d::speaker
