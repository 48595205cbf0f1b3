// ttt3d-console.exe, the program's twin of the console subsystem, which Command Prompt and
// PowerShell wait for. ttt3d.exe is of the GUI subsystem, so that a double-click opens no
// console window, and a console does not wait for such a program; this one starts the
// ttt3d.exe beside it with the same arguments, on the same console and standard files, waits
// for it and ends with its status. Options, files and statuses are that program's own.
#include "frontend/system/ErrorLine.h"
#include "frontend/system/ProgramFolder.h"

#include <string>
#include <windows.h>

namespace {

constexpr int cannotStartStatus = 1;
constexpr const wchar_t* programName = L"ttt3d.exe";
// Asks the program to attach to this console, whose stop events then reach it.
constexpr const wchar_t* attachVariable = L"TTT3D_ATTACH_CONSOLE";

// The command line after this program's own name, as the console gave it.
const wchar_t* argumentsOf(const wchar_t* line) {
    if (*line == L'"') {
        ++line;
        while (*line != L'\0' && *line != L'"') {
            ++line;
        }
        return *line == L'"' ? line + 1 : line;
    }
    while (*line != L'\0' && *line != L' ' && *line != L'\t') {
        ++line;
    }
    return line;
}

// Ctrl+C, Ctrl+Break and the console's closing reach the program too, which ends by them with
// its files complete: this one outlasts them to give its status.
BOOL WINAPI outlast(DWORD /*event*/) {
    return TRUE;
}

} // namespace

int main() {
    const std::wstring program = ttt3d::frontend::programFolder() + programName;
    std::wstring line = L"\"" + program + L"\"" + argumentsOf(GetCommandLineW());
    SetConsoleCtrlHandler(outlast, TRUE);
    SetEnvironmentVariableW(attachVariable, L"1");
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                        &startup, &started)) {
        const DWORD code = GetLastError();
        ttt3d::frontend::sayError("cannot start ttt3d.exe beside ttt3d-console.exe (system error " +
                                  std::to_string(code) +
                                  "); unpack the whole zip again, keeping its files together");
        return cannotStartStatus;
    }
    CloseHandle(started.hThread);
    DWORD status = cannotStartStatus;
    if (WaitForSingleObject(started.hProcess, INFINITE) != WAIT_OBJECT_0 ||
        !GetExitCodeProcess(started.hProcess, &status)) {
        ttt3d::frontend::sayError("cannot wait for ttt3d.exe");
        status = cannotStartStatus;
    }
    CloseHandle(started.hProcess);
    return static_cast<int>(status);
}
