// The speaker through the sound device. The audio library stays inside Speaker.cpp.
#pragma once

#include "platform/Host.h"
#include "platform/window/HostClock.h"

#include <memory>
#include <string>

namespace ttt3d::window {

// The device's format; a test reading back what the device was sent expects it.
inline constexpr int speakerSampleRate = 48000;
inline constexpr int speakerChannels = 1; // signed 16-bit samples in the machine's byte order
// Gentle: a square wave at full scale is harsh.
inline constexpr int speakerAmplitude = 4000;

class Speaker {
public:
    explicit Speaker(const HostClock& clock);
    Speaker(const Speaker&) = delete;
    Speaker& operator=(const Speaker&) = delete;
    ~Speaker();

    // Opens the default sound device and starts it; on failure `error` says why and the
    // speaker stays silent.
    bool open(std::string& error);
    void close();
    bool isOpen() const;

    void sound(Micros start, Micros length, int hertz);
    void silence(Micros from);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace ttt3d::window
