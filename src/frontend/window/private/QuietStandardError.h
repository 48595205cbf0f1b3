// Sound and display libraries print their own complaints on standard error while SDL probes
// them (ALSA without a card, Wayland without a runtime folder). The front end says what went
// wrong in one line of its own, so their chatter is kept off the terminal meanwhile.
#pragma once

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace ttt3d::window {

class QuietStandardError {
public:
    QuietStandardError() {
        std::fflush(stderr);
        saved_ = ::dup(2);
        const int devNull = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && devNull >= 0) {
            ::dup2(devNull, 2);
        }
        if (devNull >= 0) {
            ::close(devNull);
        }
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;
    ~QuietStandardError() {
        if (saved_ >= 0) {
            std::fflush(stderr);
            ::dup2(saved_, 2);
            ::close(saved_);
        }
    }

private:
    int saved_ = -1;
};

} // namespace ttt3d::window
