// Starts the program named by its first argument with its other arguments and then one more,
// "lone" U+D800 ".txt": UTF-16 that holds a lone surrogate, which only a Windows program can
// put on a command line (Wine makes UTF-16 of a script's UTF-8, which has none). Ends with the
// program's status, its standard files those of this one.
#include <windows.h>

#include <string>

int main() {
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (arguments == nullptr || count < 2) {
        return 99;
    }
    std::wstring line;
    for (int i = 1; i < count; ++i) {
        line += L"\"" + std::wstring(arguments[i]) + L"\" ";
    }
    line += L"lone";
    line += static_cast<wchar_t>(0xD800);
    line += L".txt";
    STARTUPINFOW start{};
    start.cb = sizeof start;
    start.dwFlags = STARTF_USESTDHANDLES;
    for (const DWORD which : {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE}) {
        SetHandleInformation(GetStdHandle(which), HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
    }
    start.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    start.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    start.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(arguments[1], line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                        &start, &started)) {
        return 98;
    }
    WaitForSingleObject(started.hProcess, INFINITE);
    DWORD status = 0;
    GetExitCodeProcess(started.hProcess, &status);
    return static_cast<int>(status);
}
