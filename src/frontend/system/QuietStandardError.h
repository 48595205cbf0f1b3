// Sound and display libraries print their own complaints on standard error while SDL probes
// them (ALSA without a card, Wayland without a runtime folder). The front end says what went
// wrong in one line of its own, so their chatter is kept off the terminal meanwhile.
#pragma once

namespace ttt3d::frontend {

class QuietStandardError {
public:
    QuietStandardError();
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;
    ~QuietStandardError();

private:
    int saved_ = -1;
};

} // namespace ttt3d::frontend
