#include "main/private/StandardFiles.h"

#include "frontend/system/ErrorLine.h"
#include "frontend/system/WideText.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <io.h>
#include <string>
#include <windows.h>

// The program is of the GUI subsystem, so that a double-click opens the window without a
// console window. Started from a console, it has none of its own: the standard files that the
// parent did not hand over (redirected) are its parent's console, once it is attached to it,
// which also brings that console's Ctrl+C; so is every one when its console twin
// (ttt3d-console.exe) started it. Without a console they are NUL, but for standard error,
// which is kept in a temporary file so that a failure can be shown in a message box.

namespace ttt3d {

namespace {

constexpr DWORD standardHandles[] = {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE};
// Set by the console twin for the program it starts: attach to the twin's console.
constexpr const wchar_t* attachVariable = L"TTT3D_ATTACH_CONSOLE";
// What a message box shows at most of what was said.
constexpr long longestMessage = 4096;
constexpr const wchar_t* messageTitle = L"3-D Tic-Tac-Toe";

// The descriptor of the temporary file that stands in for standard error; -1 for none.
int unseenErrors = -1;

bool handedOver(int fd) {
    const HANDLE handle = GetStdHandle(standardHandles[fd]);
    return handle != nullptr && handle != INVALID_HANDLE_VALUE && _get_osfhandle(fd) >= 0;
}

bool twinAsksToAttach() {
    wchar_t value[2];
    const bool asked = GetEnvironmentVariableW(attachVariable, value, 2) > 0;
    // The programs this one starts (MENU.PGM) are not asked.
    SetEnvironmentVariableW(attachVariable, nullptr);
    return asked;
}

// A file of the temporary folder that goes when the program ends, as standard error's
// descriptor; false when none can be made.
bool keepStandardErrorUnseen() {
    wchar_t folder[MAX_PATH + 1];
    wchar_t name[MAX_PATH + 1];
    if (GetTempPathW(MAX_PATH + 1, folder) == 0 || GetTempFileNameW(folder, L"ttt", 0, name) == 0) {
        return false;
    }
    const HANDLE file = CreateFileW(
        name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
        nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        DeleteFileW(name);
        return false;
    }
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(file), _O_RDWR | _O_BINARY);
    if (fd < 0 || _dup2(fd, _fileno(stderr)) != 0) {
        CloseHandle(file);
        return false;
    }
    unseenErrors = fd;
    return true;
}

} // namespace

bool openClosedStandardFiles() {
    // Every file the program opens passes bytes through unchanged too, as on POSIX.
    _fmode = _O_BINARY;
    std::FILE* const files[] = {stdin, stdout, stderr};
    bool missing[3] = {};
    bool anyMissing = false;
    for (int fd = 0; fd < 3; ++fd) {
        missing[fd] = !handedOver(fd);
        anyMissing = anyMissing || missing[fd];
    }
    const bool attach = twinAsksToAttach() || anyMissing;
    const bool console = attach && AttachConsole(ATTACH_PARENT_PROCESS);
    for (int fd = 0; fd < 3; ++fd) {
        const char* device = console ? (fd == 0 ? "CONIN$" : "CONOUT$") : "NUL";
        if (missing[fd] && std::freopen(device, fd == 0 ? "rb" : "wb", files[fd]) == nullptr) {
            if (fd != 2) {
                frontend::sayError(std::string("cannot open ") + device + " for standard file " +
                                   std::to_string(fd));
            }
            return false;
        }
        if (_setmode(_fileno(files[fd]), _O_BINARY) < 0) {
            frontend::sayError("cannot write standard file " + std::to_string(fd) + " unchanged");
            return false;
        }
    }
    // Where no such file can be made, the lines go to NUL.
    if (missing[2] && !console) {
        keepStandardErrorUnseen();
    }
    return true;
}

int showFailureUnseen(int status) {
    if (unseenErrors < 0 || status == 0) {
        return status;
    }
    std::fflush(stderr);
    std::string said(longestMessage, '\0');
    const long length = _lseek(unseenErrors, 0, SEEK_SET) == 0
                            ? _read(unseenErrors, said.data(), static_cast<unsigned>(said.size()))
                            : -1;
    if (length > 0) {
        said.resize(static_cast<std::size_t>(length));
        MessageBoxW(nullptr, frontend::wideText(said).c_str(), messageTitle,
                    MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
    }
    return status;
}

} // namespace ttt3d
