/*
 * Takes one start through check, release, replacement and recovery; whatever follows
 * replaceProcess deals with a start that failed.
 */
#include "frontend/ProgramStart.h"

#include "frontend/system/ProcessReplace.h"

namespace ttt3d::frontend {

int startInPlace(std::string_view fileName, StopSignals* signals, const HandOver& handOver) {
    StartFailure failure = checkProgram(fileName);
    // A failure without a line has nothing to show on released devices, so it returns before
    // release and needs no takeBack.
    if (failure.error != 0 && (failure.line.empty() || !handOver.sayReleased)) {
        return handOver.say(failure);
    }
    handOver.release();
    if (failure.error == 0) {
        if (signals != nullptr) {
            signals->beforeExec();
        }
        failure = replaceProcess(fileName);
        if (signals != nullptr) {
            signals->afterFailedExec();
        }
    }
    const int machineError = handOver.say(failure);
    handOver.takeBack();
    return machineError;
}

} // namespace ttt3d::frontend
