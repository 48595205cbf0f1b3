/*
 * Time here is a number that waits move forward, so nothing sleeps, and keys are pulled from a
 * byte source when the program asks. Waits, pauses and key reads first look for a stop signal, and
 * both that and the end of the keys finish the output files before an exception unwinds the run.
 */
#include "frontend/headless/private/HeadlessHost.h"

#include "frontend/ProgramStart.h"
#include "frontend/system/ErrorLine.h"
#include "frontend/system/StopSignals.h"
#include "machine/ExitStatus.h"

namespace ttt3d::headless {

void HeadlessHost::stopIfSignalled() {
    // Finishing comes first because the throw leaves this host at once.
    if (frontend::StopSignals::received() != 0) {
        finishOutputs();
        frontend::StopSignals::throwIfStopped();
    }
}

void HeadlessHost::waitUntil(machine::Micros deadline) {
    stopIfSignalled();
    // A deadline already past leaves the clock alone, so time never runs backwards: at 500,
    // waiting until 300 stays at 500.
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
        // The keys of a terminal that closed end as its hang-up does.
        throw machine::ProgramEnd{machine::hungUpStatus};
    }
    if (!keysEndQuietly_) {
        frontend::sayError("the keys ran out while the program was waiting for input");
    }
    throw machine::ProgramEnd{machine::keysRanOutStatus};
}

int HeadlessHost::startProgram(std::string_view fileName) {
    // The outputs are completed before the terminal is released, while this program still runs.
    const frontend::HandOver handOver{
        [this] {
            completeOutputs();
            if (terminal_ != nullptr) {
                terminal_->release();
            }
        },
        [this] {
            if (terminal_ != nullptr) {
                terminal_->takeBack();
            }
        },
        [this](const frontend::StartFailure& failure) { return startFailed(failure); }};
    return frontend::startInPlace(fileName, signals_, handOver);
}

} // namespace ttt3d::headless
