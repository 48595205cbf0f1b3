#include "frontend/system/PipeSignal.h"

#include <cerrno>
#include <csignal>

namespace ttt3d::frontend {

namespace {

extern "C" void ignoreWriteSignal(int /*signal*/) {}

} // namespace

int lastError() {
    return errno != 0 ? errno : EIO;
}

void catchWriteSignals() {
    // A handler rather than SIG_IGN: an ignored signal stays ignored across exec.
    struct sigaction action {};
    action.sa_handler = &ignoreWriteSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGPIPE, &action, nullptr);
    sigaction(SIGXFSZ, &action, nullptr);
}

} // namespace ttt3d::frontend
