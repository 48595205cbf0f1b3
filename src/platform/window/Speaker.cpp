#include "platform/window/Speaker.h"

#include "platform/window/QuietStandardError.h"
#include "platform/window/ToneSynth.h"

#include <SDL.h>

namespace ttt3d::window {

namespace {

// 10.7 ms a buffer: a tone queued now is heard about two buffers later, and the sound thread
// wakes less than a hundred times a second.
constexpr int bufferSamples = 512;

} // namespace

struct Speaker::Impl {
    explicit Impl(const HostClock& clock_)
        : clock(clock_), synth(speakerSampleRate, static_cast<std::int16_t>(speakerAmplitude)) {}

    const HostClock& clock;
    ToneSynth synth;
    SDL_AudioDeviceID device = 0;
    bool audioStarted = false;
    double bufferMicros = 0;

    static void fill(void* self, Uint8* stream, int bytes) {
        Impl& impl = *static_cast<Impl*>(self);
        // The buffer asked for now follows the one still playing: it stands for the host time
        // one buffer back, so a tone queued just now still finds its start in the next buffer.
        const double due = static_cast<double>(impl.clock.now()) - impl.bufferMicros;
        impl.synth.render(reinterpret_cast<std::int16_t*>(stream),
                          bytes / static_cast<int>(sizeof(std::int16_t)), due);
    }
};

Speaker::Speaker(const HostClock& clock) : impl_(std::make_unique<Impl>(clock)) {}

Speaker::~Speaker() {
    close();
}

bool Speaker::open(std::string& error) {
    close();
    Impl& s = *impl_;
    const QuietStandardError quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    s.audioStarted = true;
    SDL_AudioSpec wanted{};
    wanted.freq = speakerSampleRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = speakerChannels;
    wanted.samples = bufferSamples;
    wanted.callback = &Impl::fill;
    wanted.userdata = &s;
    SDL_AudioSpec obtained{};
    s.bufferMicros = bufferSamples * 1'000'000.0 / speakerSampleRate;
    // No changes allowed: SDL converts to whatever the device takes, and the synth's samples
    // stay in the one format it knows.
    s.device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (s.device == 0) {
        error = SDL_GetError();
        close();
        return false;
    }
    SDL_PauseAudioDevice(s.device, 0);
    return true;
}

void Speaker::close() {
    Impl& s = *impl_;
    if (s.device != 0) {
        SDL_CloseAudioDevice(s.device);
        s.device = 0;
    }
    if (s.audioStarted) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        s.audioStarted = false;
    }
    s.synth = ToneSynth(speakerSampleRate, static_cast<std::int16_t>(speakerAmplitude));
}

bool Speaker::isOpen() const {
    return impl_->device != 0;
}

void Speaker::sound(Micros start, Micros length, int hertz) {
    Impl& s = *impl_;
    if (s.device == 0) {
        return;
    }
    SDL_LockAudioDevice(s.device);
    s.synth.add(start, length, hertz);
    SDL_UnlockAudioDevice(s.device);
}

void Speaker::silence(Micros from) {
    Impl& s = *impl_;
    if (s.device == 0) {
        return;
    }
    SDL_LockAudioDevice(s.device);
    s.synth.silence(from);
    SDL_UnlockAudioDevice(s.device);
}

} // namespace ttt3d::window
