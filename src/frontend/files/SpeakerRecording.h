// The speaker's tones as a WAV file (--audio-out), on the run's own time: the same run records
// the same file however fast it plays.
#pragma once

#include "frontend/files/WriteFailures.h"
#include "machine/Host.h"
#include "media/wav/WavWriter.h"

#include <string>

namespace ttt3d::frontend {

class SpeakerRecording {
public:
    explicit SpeakerRecording(WriteFailures& failures) : failures_(failures) {}
    SpeakerRecording(const SpeakerRecording&) = delete;
    SpeakerRecording& operator=(const SpeakerRecording&) = delete;
    ~SpeakerRecording();

    // False, with `error` saying why, when the file cannot be made.
    bool open(const std::string& path, std::string& error);

    // As Host::sound and Host::silence; nothing before open.
    void sound(machine::Micros start, machine::Micros length, int hertz);
    void silence(machine::Micros from);

    // The file complete as it stands; recording may go on.
    void makeComplete();
    // The recording ends at `end` (silence up to there) and the file is closed.
    void finish(machine::Micros end);

private:
    void check();

    WriteFailures& failures_;
    wav::WavWriter wav_;
    std::string name_;
    bool recording_ = false;
};

} // namespace ttt3d::frontend
