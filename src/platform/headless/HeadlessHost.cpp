/*
 * Runs the program on virtual time, with keys from a byte stream: a wait moves the clock straight
 * to its deadline and takes no real time.
 */
#include "platform/headless/HeadlessHost.h"

#include "platform/ProgramStart.h"

#include <cstdio>

namespace ttt3d {

void HeadlessHost::waitUntil(Micros deadline) {
    if (deadline > now_) {
        now_ = deadline;
    }
}

Key HeadlessHost::readKey() {
    Key key;
    if (nextKey(keys_, key)) {
        return key;
    }
    finishOutputs();
    std::fputs("ttt3d: the keys ran out while the program was waiting for input\n", stderr);
    throw ProgramEnd{keysRanOutStatus};
}

int HeadlessHost::startProgram(std::string_view fileName) {
    // Checked first, so that a refused program leaves the outputs as they were.
    const int found = checkProgram(fileName);
    if (found != 0) {
        return found;
    }
    completeOutputs();
    return replaceProcess(fileName);
}

} // namespace ttt3d
