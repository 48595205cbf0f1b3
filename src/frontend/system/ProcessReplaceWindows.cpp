#include "frontend/system/ProcessReplace.h"

#include "frontend/system/WideText.h"
#include "machine/MachineErrors.h"

#include <cstdio>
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

} // namespace

int checkProgram(std::string_view fileName) {
    const std::wstring path = localPath(fileName);
    if (path.empty()) {
        return machine::badFileName;
    }
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        return startError(GetLastError());
    }
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return machine::pathFileAccessError;
    }
    return 0;
}

int replaceProcess(std::string_view fileName) {
    std::wstring path = localPath(fileName);
    if (path.empty()) {
        return machine::badFileName;
    }
    std::wstring commandLine = L"\"" + path.substr(2) + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                        nullptr, &startup, &started)) {
        return startError(GetLastError());
    }
    CloseHandle(started.hThread);
    DWORD status = 0;
    if (WaitForSingleObject(started.hProcess, INFINITE) != WAIT_OBJECT_0 ||
        !GetExitCodeProcess(started.hProcess, &status)) {
        std::fprintf(stderr, "ttt3d: cannot wait for %.*s: %s\n", static_cast<int>(fileName.size()),
                     fileName.data(), systemErrorText(GetLastError()).c_str());
        status = static_cast<DWORD>(machine::deviceIoError);
    }
    ExitProcess(status);
}

} // namespace ttt3d::frontend
