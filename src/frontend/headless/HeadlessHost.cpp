#include "frontend/headless/private/HeadlessHost.h"

#include "frontend/ProgramStart.h"
#include "frontend/StopSignals.h"

#include <csignal>
#include <cstdio>

namespace ttt3d::headless {

namespace {

// The keys of a terminal that closed end as its hang-up does.
constexpr int hungUpStatus = machine::signalEndBase + SIGHUP;

} // namespace

void HeadlessHost::stopIfSignalled() {
    if (const int signal = frontend::StopSignals::received(); signal != 0) {
        finishOutputs();
        throw machine::ProgramEnd{machine::signalEndBase + signal};
    }
}

void HeadlessHost::waitUntil(machine::Micros deadline) {
    stopIfSignalled();
    if (deadline > now_) {
        now_ = deadline;
    }
}

void HeadlessHost::pauseBegins() {
    stopIfSignalled();
    frontend::OutputHost::pauseBegins();
}

machine::Key HeadlessHost::readKey() {
    stopIfSignalled();
    machine::Key key;
    if (frontend::nextKey(keys_, key)) {
        keyRead(key);
        return key;
    }
    // A stop signal also ends the wait for keys, as their end: the signal ends the program.
    stopIfSignalled();
    finishOutputs();
    if (terminal_ != nullptr && terminal_->hungUp()) {
        throw machine::ProgramEnd{hungUpStatus};
    }
    if (!keysEndQuietly_) {
        std::fputs("ttt3d: the keys ran out while the program was waiting for input\n", stderr);
    }
    throw machine::ProgramEnd{keysRanOutStatus};
}

int HeadlessHost::startProgram(std::string_view fileName) {
    const frontend::StartFailure check = frontend::checkProgram(fileName);
    if (check.error != 0) {
        return startFailed(check);
    }
    completeOutputs();
    if (terminal_ != nullptr) {
        terminal_->release();
    }
    if (signals_ != nullptr) {
        signals_->beforeExec();
    }
    const frontend::StartFailure failure = frontend::replaceProcess(fileName);
    if (signals_ != nullptr) {
        signals_->afterFailedExec();
    }
    if (terminal_ != nullptr) {
        terminal_->takeBack();
    }
    return startFailed(failure);
}

} // namespace ttt3d::headless
