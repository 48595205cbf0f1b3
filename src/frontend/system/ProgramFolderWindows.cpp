#include "frontend/system/ProgramFolder.h"

#include <windows.h>

namespace ttt3d::frontend {

std::wstring programFolder() {
    std::wstring path(MAX_PATH, L'\0');
    // The system cuts a longer name short to the room given: grown until the whole name fits.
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

} // namespace ttt3d::frontend
