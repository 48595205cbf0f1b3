#include "main/private/WindowModule.h"

#include "frontend/WideText.h"

#include <cstdio>
#include <windows.h>

namespace ttt3d {

namespace {

constexpr int noWindowStatus = 1;

// The folder of the running program, with its final backslash; empty when the system does not
// tell.
std::wstring programFolder() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) {
            return {};
        }
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    return path.substr(0, path.find_last_of(L"\\/") + 1);
}

int noWindow(const std::string& why) {
    std::fprintf(stderr, "ttt3d: cannot open a window (%s); try --headless\n", why.c_str());
    return noWindowStatus;
}

} // namespace

int runWindowModule(const window::WindowOptions& options, frontend::Program program) {
    // Beside the program, in the zip as in the build tree; SDL2.dll beside it is found there
    // too, as the module's folder is searched for what it needs.
    const std::wstring path = programFolder() + frontend::wideText(TTT3D_WINDOW_MODULE_NAME);
    const std::string shown = frontend::narrowText(path);
    if (GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES) {
        return noWindow("its front end " + shown + " is missing");
    }
    const HMODULE module = LoadLibraryExW(
        path.c_str(), nullptr, LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_DEFAULT_DIRS);
    if (module == nullptr) {
        return noWindow("its front end cannot be loaded: " +
                        frontend::systemErrorText(GetLastError()));
    }
    const auto entry = reinterpret_cast<window::WindowEntry>(
        reinterpret_cast<void*>(GetProcAddress(module, window::windowEntryName)));
    if (entry == nullptr) {
        return noWindow(shown + " is not the window front end of this program");
    }
    return entry(&options, program);
}

} // namespace ttt3d
