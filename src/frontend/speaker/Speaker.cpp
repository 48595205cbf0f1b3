#include "frontend/speaker/Speaker.h"

#include "frontend/ToneHold.h"
#include "frontend/picture/FramePacing.h"
#include "frontend/speaker/private/ToneSynth.h"
#include "frontend/system/Environment.h"
#include "frontend/system/ErrorLine.h"
#include "frontend/system/QuietStandardError.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace ttt3d::speaker {

namespace {

// 10.7 ms a buffer: a tone waits for the next buffer to start, at most this long.
constexpr int bufferSamples = 512;
// How far ahead of what it plays a PulseAudio server keeps the stream, asked for unless the
// user set it: a tone is heard up to this much later than its buffer is filled, and the sound
// thread may wake this much late before the stream runs dry. The audio library would ask for
// one buffer; two of them keep a busy machine's tune whole more often than one buffer of
// twice the size would, and a tone is heard 5 to 25 ms after it is due.
constexpr const char* serverQueueVariable = "PULSE_LATENCY_MSEC";
constexpr const char* serverQueueMilliseconds = "21";
// A stream that has tones left when it is due to stop (a device slower than the clock) gets
// this much longer each time.
constexpr machine::Micros stopRetry = 100'000;
// Closing waits for what was scheduled before it, but not for a device that stopped taking
// samples, and never very long.
constexpr machine::Micros drainStall = 250'000;
constexpr machine::Micros drainLongest = 5'000'000;
constexpr machine::Micros drainPoll = 5'000;

// For the measuring script: when TTT3D_SOUND_LOG names a file, each tone goes there as its
// start in wall-clock nanoseconds since the epoch, its hertz, how many microseconds later
// than its start it was placed on the device's clock, and 1 if it started the stream.
std::FILE* openSoundLog() {
    const char* path = std::getenv("TTT3D_SOUND_LOG");
    if (path == nullptr || *path == '\0') {
        return nullptr;
    }
    return std::fopen(path, "we");
}

void logTone(std::FILE* log, machine::Micros startIn, int hertz, double late, bool started) {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const long long wall = static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec;
    std::fprintf(log, "%lld %d %.0f %d\n", wall + static_cast<long long>(startIn) * 1000, hertz,
                 late, started ? 1 : 0);
    std::fflush(log);
}

} // namespace

struct Speaker::Impl {
    explicit Impl(const frontend::HostClock& clock_)
        : clock(clock_), synth(speakerSampleRate, static_cast<std::int16_t>(speakerAmplitude)) {}

    const frontend::HostClock& clock;
    ToneSynth synth;
    SDL_AudioDeviceID device = 0;
    bool audioStarted = false;
    bool queueAsked = false; // serverQueueVariable set by the speaker
    bool enabled = false;    // opened once: the stream may be started again
    machine::Micros stopAt = frontend::forever;
    bool fresh = false; // no tone yet on this stream
    // Tones asked for before the device opened, kept when the owner asked for it.
    frontend::ToneHold hold;
    std::FILE* log = openSoundLog();

    ~Impl() {
        if (log != nullptr) {
            std::fclose(log);
        }
    }

    static void fill(void* self, Uint8* stream, int bytes) {
        Impl& impl = *static_cast<Impl*>(self);
        // The buffer asked for now is the earliest a tone can still get into: it stands for
        // the host time now, so that a tone queued for now starts in it or in the next.
        const double due = static_cast<double>(impl.clock.now());
        impl.synth.render(reinterpret_cast<std::int16_t*>(stream),
                          bytes / static_cast<int>(sizeof(std::int16_t)), due);
    }

    bool startStream(std::string& error) {
        SDL_AudioSpec wanted{};
        wanted.freq = speakerSampleRate;
        wanted.format = AUDIO_S16SYS;
        wanted.channels = speakerChannels;
        wanted.samples = bufferSamples;
        wanted.callback = &Impl::fill;
        wanted.userdata = this;
        SDL_AudioSpec obtained{};
        // No changes allowed: SDL converts to whatever the device takes, and the synth's
        // samples stay in the one format it knows.
        const frontend::QuietStandardError quiet;
        device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
        if (device == 0) {
            error = SDL_GetError();
            return false;
        }
        const machine::Micros now = clock.now();
        synth.restart(static_cast<double>(now), bufferSamples);
        stopAt = now + speakerIdleStop;
        fresh = true;
        SDL_PauseAudioDevice(device, 0);
        return true;
    }

    void stopStream() {
        if (device != 0) {
            SDL_CloseAudioDevice(device);
            device = 0;
        }
        stopAt = frontend::forever;
    }

    int scheduled() {
        SDL_LockAudioDevice(device);
        const int left = synth.scheduled();
        SDL_UnlockAudioDevice(device);
        return left;
    }

    std::int64_t rendered() {
        SDL_LockAudioDevice(device);
        const std::int64_t done = synth.rendered();
        SDL_UnlockAudioDevice(device);
        return done;
    }

    void drain() {
        const machine::Micros began = clock.now();
        machine::Micros progressed = began;
        std::int64_t done = rendered();
        while (scheduled() > 0) {
            const machine::Micros now = clock.now();
            if (now - progressed > drainStall || now - began > drainLongest) {
                return;
            }
            SDL_Delay(static_cast<Uint32>(drainPoll / 1000));
            const std::int64_t later = rendered();
            if (later != done) {
                done = later;
                progressed = clock.now();
            }
        }
    }
};

Speaker::Speaker(const frontend::HostClock& clock) : impl_(std::make_unique<Impl>(clock)) {}

Speaker::~Speaker() {
    close();
}

static_assert(frontend::ToneHold::capacity <= ToneSynth::capacity,
              "the tones held until the device opens fit into its schedule");

bool Speaker::open(std::string& error) {
    Impl& s = *impl_;
    // Should the device fail to open, they are dropped with it.
    const frontend::ToneHold::Held held = s.hold.release();
    close();
    // Read as each stream starts. Should it fail to be set, the library's own queue serves.
    s.queueAsked = frontend::setEnvironment(serverQueueVariable, serverQueueMilliseconds);
    {
        const frontend::QuietStandardError quiet;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error = SDL_GetError();
            return false;
        }
    }
    s.audioStarted = true;
    if (!s.startStream(error)) {
        close();
        return false;
    }
    s.enabled = true;
    for (int i = 0; i < held.count; ++i) {
        const frontend::ToneHold::Tone& tone = held.tones[static_cast<std::size_t>(i)];
        sound(tone.start, tone.length, tone.hertz);
    }
    return true;
}

void Speaker::holdUntilOpen() {
    Impl& s = *impl_;
    if (!s.enabled) {
        s.hold.hold();
    }
}

void Speaker::close() {
    Impl& s = *impl_;
    if (s.device != 0) {
        silence(s.clock.now());
        s.drain();
    }
    s.stopStream();
    s.enabled = false;
    s.hold.drop();
    if (s.audioStarted) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        s.audioStarted = false;
    }
    // A program started in this one's place gets the environment the user gave.
    if (s.queueAsked) {
        frontend::unsetEnvironment(serverQueueVariable);
        s.queueAsked = false;
    }
}

bool Speaker::isOpen() const {
    return impl_->enabled;
}

void Speaker::sound(machine::Micros start, machine::Micros length, int hertz) {
    Impl& s = *impl_;
    if (s.hold.sound(start, length, hertz) || !s.enabled) {
        return;
    }
    if (s.device == 0) {
        std::string error;
        if (!s.startStream(error)) {
            frontend::sayError("the sound device stopped (" + error + "); playing without sound");
            s.enabled = false;
            return;
        }
    }
    SDL_LockAudioDevice(s.device);
    s.synth.add(start, length, hertz);
    const double late = s.synth.lastLateness();
    SDL_UnlockAudioDevice(s.device);
    if (s.log != nullptr) {
        logTone(s.log, start - s.clock.now(), hertz, late, s.fresh);
    }
    s.fresh = false;
    s.stopAt =
        std::max(s.stopAt, start + length + static_cast<machine::Micros>(late) + speakerIdleStop);
}

void Speaker::silence(machine::Micros from) {
    Impl& s = *impl_;
    if (s.hold.silence(from) || s.device == 0) {
        return;
    }
    SDL_LockAudioDevice(s.device);
    s.synth.silence(from);
    SDL_UnlockAudioDevice(s.device);
    s.stopAt = std::min(s.stopAt, std::max(from, s.clock.now()) + speakerIdleStop);
}

machine::Micros Speaker::idleStopAt() const {
    return impl_->stopAt;
}

void Speaker::stopIfIdle(machine::Micros now) {
    Impl& s = *impl_;
    if (s.device == 0 || now < s.stopAt) {
        return;
    }
    if (s.scheduled() > 0) {
        s.stopAt = now + stopRetry;
        return;
    }
    s.stopStream();
}

void setLibraryHints(const char* name) {
    // StopSignals does what SDL's own handlers would, for the whole run.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_APP_NAME, name);
    SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, name);
}

} // namespace ttt3d::speaker
