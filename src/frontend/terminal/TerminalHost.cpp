#include "frontend/terminal/private/TerminalHost.h"

#include "machine/ExitStatus.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <poll.h>
#include <unistd.h>

namespace ttt3d::terminal {

namespace {

using frontend::forever;

constexpr int inputFd = STDIN_FILENO;
constexpr machine::Micros microsPerMilli = 1000;
constexpr std::size_t readSize = 4096;

} // namespace

TerminalHost::TerminalHost(const TerminalOptions& options, const frontend::HostClock& clock,
                           frontend::SoundDevice* speaker, TerminalMode& mode,
                           const TerminalTraits& traits, frontend::StopSignals& signals,
                           frontend::OutputFiles& outputs, frontend::KeyBytes* keys)
    : frontend::RealTimeHost(clock, signals, outputs, keys), speaker_(speaker), mode_(mode),
      terminal_(options.graphics, traits, mode) {}

void TerminalHost::attach(const machine::ScreenState& screen) {
    screen_ = &screen;
    frontend::OutputHost::attach(screen);
}

void TerminalHost::waitUntil(machine::Micros deadline) {
    dirty_ = true;
    serveUntil(deadline, [this, deadline](machine::Micros t) { return t >= deadline && !dirty_; });
}

void TerminalHost::serveBeforeKey() {
    dirty_ = true;
    serveUntil(0, [this](machine::Micros) { return !dirty_; });
}

void TerminalHost::serveUntilTyped() {
    serveUntil(forever, [this](machine::Micros) { return !keys_.keys().empty(); });
}

void TerminalHost::sound(machine::Micros start, machine::Micros length, int hertz) {
    frontend::OutputHost::sound(start, length, hertz);
    // Without a speaker the music keeps its timing in silence.
    if (speaker_ != nullptr) {
        speaker_->sound(start, length, hertz);
    }
}

void TerminalHost::beep(machine::Micros start, machine::Micros length, int hertz) {
    sound(start, length, hertz);
    // Without a speaker a beep rings the terminal's bell.
    if (speaker_ == nullptr) {
        terminal_.ringBell();
    }
}

void TerminalHost::silence(machine::Micros from) {
    frontend::OutputHost::silence(from);
    if (speaker_ != nullptr) {
        speaker_->silence(from);
    }
}

void TerminalHost::programEnding(int status) {
    frontend::OutputHost::programEnding(status);
    // The last words stay on the screen until the player has read them.
    dirty_ = true;
    keys_.keys().clear();
    keys_.takeAnyKey();
    serveUntil(forever, [this](machine::Micros) { return !dirty_ && keys_.takeAnyKey(); });
}

void TerminalHost::releaseForProgram() {
    if (speaker_ != nullptr) {
        speaker_->close();
    }
    mode_.release();
}

void TerminalHost::takeBackAfterFailedStart() {
    // The error trap will explain the failure: it needs the terminal back, drawn anew, and
    // the speaker, or else the bell.
    mode_.takeBack();
    std::string error;
    if (speaker_ != nullptr && !speaker_->open(error)) {
        speaker_ = nullptr;
    }
    terminal_.forget();
    keys_.keys().clear();
    dirty_ = true;
    pacing_.allowAtOnce();
}

// ---- Waits -------------------------------------------------------------------------------

template <class Done>
void TerminalHost::serveUntil(machine::Micros deadline, Done done) {
    for (;;) {
        readTerminal();
        frontend::StopSignals::throwIfStopped();
        machine::Micros t = now();
        if (keys_.waiting() && t >= escapeSince_ + frontend::escapeSequenceWait) {
            keys_.expire();
        }
        drawIfDue(t);
        t = now();
        if (speaker_ != nullptr && t >= speaker_->idleStopAt()) {
            speaker_->stopIfIdle(t);
        }
        if (terminal_.fits() && (!keys_.requests().empty() || done(t))) {
            return;
        }
        machine::Micros wake = std::min(deadline, t + longestWait);
        if (!terminal_.fits()) {
            wake = t + longestWait;
        }
        if (speaker_ != nullptr) {
            wake = std::min(wake, speaker_->idleStopAt());
        }
        if (dirty_) {
            wake = std::min(wake, std::max(t, pacing_.nextAllowed()));
        }
        if (keys_.waiting()) {
            wake = std::min(wake, escapeSince_ + frontend::escapeSequenceWait);
        }
        sleepUntil(wake, t);
    }
}

void TerminalHost::readTerminal() {
    for (;;) {
        pollfd ready{inputFd, POLLIN, 0};
        if (poll(&ready, 1, 0) <= 0 || (ready.revents & (POLLIN | POLLHUP | POLLERR)) == 0) {
            return;
        }
        unsigned char bytes[readSize];
        const ssize_t got = read(inputFd, bytes, sizeof bytes);
        if (got < 0 && (errno == EINTR || errno == EAGAIN)) {
            continue;
        }
        if (got <= 0) {
            frontend::StopSignals::throwIfStopped();
            std::fputs("ttt3d: the terminal closed while the program was running\n", stderr);
            throw machine::ProgramEnd{machine::noScreenStatus};
        }
        for (ssize_t i = 0; i < got; ++i) {
            keys_.take(bytes[i]);
        }
        escapeSince_ = now();
        if (got < static_cast<ssize_t>(readSize)) {
            return;
        }
    }
}

void TerminalHost::sleepUntil(machine::Micros wake, machine::Micros now) {
    const machine::Micros wait = wake - now;
    if (wait <= 0) {
        return;
    }
    pollfd waits[3] = {
        {inputFd, POLLIN, 0}, {mode_.resizeFd(), POLLIN, 0}, {signals().wakeFd(), POLLIN, 0}};
    const int count = signals().wakeFd() >= 0 ? 3 : 2;
    const int millis = static_cast<int>((wait + microsPerMilli - 1) / microsPerMilli);
    if (poll(waits, static_cast<nfds_t>(count), millis) > 0 && waits[1].revents != 0) {
        resized();
    }
}

void TerminalHost::resized() {
    mode_.drainResizes();
    terminal_.resized();
    dirty_ = true;
    pacing_.allowAtOnce();
}

void TerminalHost::drawIfDue(machine::Micros now) {
    if (dirty_ && pacing_.allows(now) && screen_ != nullptr) {
        dirty_ = false;
        terminal_.show(*screen_);
        pacing_.presented(now);
    }
}

} // namespace ttt3d::terminal
