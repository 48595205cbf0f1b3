#include "main/private/FrontEndModule.h"

#include "frontend/WideText.h"

#include <windows.h>

namespace ttt3d {

namespace {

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

} // namespace

LoadedModule loadModule(const ModuleFile& file) {
    // Beside the program, in the zip as in the build tree; the DLLs beside it are found there
    // too, as the module's folder is searched for what it needs.
    const std::wstring path = programFolder() + frontend::wideText(file.name);
    const std::string shown = frontend::narrowText(path);
    if (GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES) {
        return {nullptr, shown, "its front end " + shown + " is missing", true};
    }
    const HMODULE module = LoadLibraryExW(
        path.c_str(), nullptr, LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_DEFAULT_DIRS);
    if (module == nullptr) {
        return {nullptr, shown,
                "its front end cannot be loaded: " + frontend::systemErrorText(GetLastError())};
    }
    return {module, shown, {}};
}

void* moduleEntry(const LoadedModule& module, const char* name) {
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(module.handle), name));
}

} // namespace ttt3d
