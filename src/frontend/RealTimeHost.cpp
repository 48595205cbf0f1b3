/*
 * Chooses what the program reads next: a waiting request, then a key of the keys file, then a
 * typed key, recording keys as they are handed over. Starting another program goes through
 * startInPlace, with the front end's own steps passed in as callbacks.
 */
#include "frontend/RealTimeHost.h"

#include "frontend/ProgramStart.h"

namespace ttt3d::frontend {

bool RealTimeHost::fileKey(machine::Key& key) {
    // The first failed nextKey clears the pointer, so the file is not asked again.
    if (fileKeys_ != nullptr && !nextKey(*fileKeys_, key)) {
        fileKeys_ = nullptr;
    }
    return fileKeys_ != nullptr;
}

machine::Key RealTimeHost::readKey() {
    serveBeforeKey();
    machine::Key key;
    // Requests are tested first: fileKey would otherwise consume a key that the return below then
    // loses.
    if (requests().empty() && !fileKey(key)) {
        serveUntilTyped();
        if (requests().empty()) {
            key = typedKeys().pop();
        }
    }
    if (!requests().empty()) {
        return {machine::KeyKind::request, 0};
    }
    keyGiven();
    keyRead(key);
    return key;
}

machine::Request RealTimeHost::takeRequest() {
    const machine::Request request = requests().take();
    if (request == machine::Request::readout || request == machine::Request::hint) {
        keyRead({machine::KeyKind::request, 0, request});
    }
    return request;
}

int RealTimeHost::startProgram(std::string_view fileName) {
    const HandOver handOver{[this] {
                                completeOutputs();
                                releaseForProgram();
                            },
                            [this] { takeBackAfterFailedStart(); },
                            [this](const StartFailure& failure) { return startFailed(failure); },
                            saysStartFailureReleased()};
    return startInPlace(fileName, &signals_, handOver);
}

} // namespace ttt3d::frontend
