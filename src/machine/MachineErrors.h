// Numbered machine errors and the one handler that receives them.
#pragma once

namespace ttt3d::machine {

// The numbers the game's error trap knows, and the ones the machine raises.
enum MachineError : int {
    illegalFunctionCall = 5, // a bad argument or a malformed drawing or music string
    badFileName = 52,
    fileNotFound = 53,
    badFileMode = 54, // the file is not a program that can be started
    deviceIoError = 57,
    diskFull = 61,
    permissionDenied = 70, // the file is locked
    diskNotReady = 71,
    diskMediaError = 72, // the disk cannot be read
    advancedFeature = 73,
    pathFileAccessError = 75, // access refused
};

// Called in place of the failing operation; must not return (it ends the program).
using ErrorHandler = void (*)(void* context, int errorNumber);

class MachineErrors {
public:
    // Replaces any handler installed before; null removes it.
    void install(ErrorHandler handler, void* context) {
        handler_ = handler;
        context_ = context;
    }
    // Hands the error to the handler. Without one the program ends with status noScreenStatus, and
    // the error in ProgramEnd::unhandledError for the front end to report. Never returns.
    [[noreturn]] void raise(int errorNumber) const;

private:
    ErrorHandler handler_ = nullptr;
    void* context_ = nullptr;
};

} // namespace ttt3d::machine
