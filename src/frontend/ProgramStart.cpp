#include "frontend/ProgramStart.h"

#include "frontend/system/ProcessReplace.h"

namespace ttt3d::frontend {

int startInPlace(std::string_view fileName, StopSignals* signals,
                 const std::function<void()>& release, const std::function<void()>& takeBack) {
    const int found = checkProgram(fileName);
    if (found != 0) {
        return found;
    }
    release();
    if (signals != nullptr) {
        signals->beforeExec();
    }
    const int failure = replaceProcess(fileName);
    if (signals != nullptr) {
        signals->afterFailedExec();
    }
    takeBack();
    return failure;
}

} // namespace ttt3d::frontend
