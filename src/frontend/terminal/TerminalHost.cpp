#include "frontend/terminal/private/TerminalHost.h"

#include "machine/ExitStatus.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <poll.h>
#include <unistd.h>

namespace ttt3d::terminal {

namespace {

using frontend::forever;

constexpr int inputFd = STDIN_FILENO;
constexpr machine::Micros microsPerMilli = 1000;
constexpr std::size_t readSize = 4096;

constexpr char bell[] = "\a";

} // namespace

TerminalHost::TerminalHost(const TerminalOptions& options, const frontend::HostClock& clock,
                           frontend::SoundDevice* speaker, TerminalMode& mode,
                           const TerminalTraits& traits, Repertoire repertoire,
                           frontend::StopSignals& signals, frontend::OutputFiles& outputs,
                           frontend::KeyBytes* keys)
    : frontend::RealTimeHost(clock, signals, outputs, keys), speaker_(speaker), mode_(mode),
      terminal_(options.graphics, traits, repertoire, mode) {}

void TerminalHost::attach(const machine::ScreenState& screen) {
    screen_ = &screen;
    frontend::OutputHost::attach(screen);
}

// Returns once the deadline has passed and the present screen has been drawn, so even a deadline
// already past shows the screen once. A waiting request ends the wait early.
void TerminalHost::waitUntil(machine::Micros deadline) {
    dirty_ = true;
    serveUntil(deadline, [this, deadline](machine::Micros t) { return t >= deadline && !dirty_; });
}

void TerminalHost::serveBeforeKey() {
    dirty_ = true;
    // A key of the terminal's that waits (a paste) is taken at once: the frames follow at their
    // own pace.
    serveUntil(0, [this](machine::Micros) {
        return !dirty_ || (!fileKeysLeft() && !keys_.keys().empty());
    });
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
        send(bell);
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
    // The last words stay on the screen until the player has read them, and the terminal's
    // last row says how to go on, as the window's title does.
    terminal_.showEnding();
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
        // Past the deadline only what done() waits for can end the wait: a frame or a key.
        machine::Micros wake = t + longestWait;
        if (terminal_.fits() && deadline > t) {
            wake = std::min(wake, deadline);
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
            // A terminal that goes away under the game hangs it up: the run ends as SIGHUP ends
            // it, whichever of the two the program sees first.
            throw machine::ProgramEnd{machine::hungUpStatus};
        }
        for (ssize_t i = 0; i < got; ++i) {
            if (bytes[i] == frontend::quitKeyByte) {
                frontend::interruptRun();
            }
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
    // Drawn anew at the next frame, at the frame rate however fast the resizes come.
    terminal_.resized();
    dirty_ = true;
}

void TerminalHost::drawIfDue(machine::Micros now) {
    if (dirty_ && pacing_.allows(now) && screen_ != nullptr) {
        dirty_ = false;
        send(terminal_.show(*screen_));
        pacing_.presented(now);
    }
}

void TerminalHost::send(const std::string& bytes) {
    const int fd = mode_.outputFd();
    const char* at = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t wrote = write(fd, at, left);
        if (wrote > 0) {
            at += wrote;
            left -= static_cast<std::size_t>(wrote);
            continue;
        }
        frontend::StopSignals::throwIfStopped();
        if (wrote < 0 && errno == EINTR) {
            continue;
        }
        if (wrote < 0 && errno == EAGAIN) {
            // A terminal that takes no more for now: a stop signal ends the wait for it.
            pollfd waits[2] = {{fd, POLLOUT, 0}, {signals().wakeFd(), POLLIN, 0}};
            const int count = signals().wakeFd() >= 0 ? 2 : 1;
            poll(waits, static_cast<nfds_t>(count), static_cast<int>(longestWait / microsPerMilli));
            continue;
        }
        if (wrote < 0 && errno == EIO) {
            throw machine::ProgramEnd{machine::hungUpStatus};
        }
        outputFailed(std::string("cannot write to the terminal: ") + std::strerror(errno));
        throw machine::ProgramEnd{machine::writeFailedStatus};
    }
}

} // namespace ttt3d::terminal
