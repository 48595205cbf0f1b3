#include "frontend/system/ProcessReplace.h"

#include "frontend/system/ErrorLine.h"
#include "frontend/system/WideText.h"
#include "machine/ExitStatus.h"
#include "machine/MachineErrors.h"

#include <string>
#include <windows.h>

// Windows cannot replace a process: the program is started on the same console and standard
// files, waited for, and this process ends with its status.

namespace ttt3d::frontend {

namespace {

// ".\" + name, so that the file is looked for here and nowhere else; empty for a name that
// is not a plain file name.
std::wstring localPath(std::string_view fileName) {
    if (!plainFileName(fileName, "/\\:")) {
        return {};
    }
    return L".\\" + wideText(fileName);
}

int startError(DWORD code) {
    switch (code) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return machine::fileNotFound;
    case ERROR_ACCESS_DENIED:
        return machine::pathFileAccessError;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return machine::permissionDenied;
    case ERROR_BAD_EXE_FORMAT:
    case ERROR_EXE_MACHINE_TYPE_MISMATCH:
    case ERROR_INVALID_EXE_SIGNATURE:
    case ERROR_FILENAME_EXCED_RANGE:
        return machine::badFileMode;
    case ERROR_READ_FAULT:
    case ERROR_CRC:
        return machine::diskMediaError;
    default:
        return machine::deviceIoError;
    }
}

StartFailure cannotStart(std::string_view fileName, int error, std::string_view reason) {
    return {error, machine::programNotStartedStatus,
            std::string(fileName) + " cannot be started: " + std::string(reason)};
}

} // namespace

// A folder's access list, not its owner, says who may put a file into it; the one check of
// ownership that holds on Windows is the system's own when the program is started.
StartFailure checkProgram(std::string_view fileName) {
    const std::wstring path = localPath(fileName);
    if (path.empty()) {
        return cannotStart(fileName, machine::badFileName, "it is not a plain file name");
    }
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD code = GetLastError();
        if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND) {
            return {machine::fileNotFound, 0, {}};
        }
        return cannotStart(fileName, startError(code), systemErrorText(code));
    }
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return cannotStart(fileName, machine::pathFileAccessError, "it is a folder");
    }
    return {};
}

StartFailure replaceProcess(std::string_view fileName) {
    std::wstring path = localPath(fileName);
    if (path.empty()) {
        return cannotStart(fileName, machine::badFileName, "it is not a plain file name");
    }
    std::wstring commandLine = L"\"" + path.substr(2) + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                        nullptr, &startup, &started)) {
        const DWORD code = GetLastError();
        if (code == ERROR_BAD_EXE_FORMAT) {
            return cannotStart(fileName, machine::badFileMode,
                               "it is no Windows program (a .exe of this machine)");
        }
        return cannotStart(fileName, startError(code), systemErrorText(code));
    }
    CloseHandle(started.hThread);
    DWORD status = 0;
    if (WaitForSingleObject(started.hProcess, INFINITE) != WAIT_OBJECT_0 ||
        !GetExitCodeProcess(started.hProcess, &status)) {
        sayError("cannot wait for " + std::string(fileName) + ": " +
                 systemErrorText(GetLastError()));
        status = static_cast<DWORD>(machine::deviceIoError);
    }
    ExitProcess(status);
}

} // namespace ttt3d::frontend
