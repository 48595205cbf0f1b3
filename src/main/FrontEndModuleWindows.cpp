#include "main/private/FrontEndModule.h"

#include "frontend/system/ProgramFolder.h"
#include "frontend/system/WideText.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <windows.h>

namespace ttt3d {

namespace {

// Part of a mapped image: `size` bytes at `offset`, or null when they lie outside it.
const unsigned char* inImage(const unsigned char* base, std::size_t imageSize, std::size_t offset,
                             std::size_t size) {
    return offset <= imageSize && size <= imageSize - offset ? base + offset : nullptr;
}

// A DLL that the system provides under a name that is no file (an API set).
bool apiSet(const std::string& name) {
    return name.rfind("api-ms-", 0) == 0 || name.rfind("ext-ms-", 0) == 0;
}

// The system's folder, with its final backslash.
std::wstring systemFolder() {
    wchar_t folder[MAX_PATH + 1];
    const UINT length = GetSystemDirectoryW(folder, MAX_PATH + 1);
    return length > 0 && length <= MAX_PATH ? std::wstring(folder, length) + L"\\" : std::wstring();
}

// Where the module's load looks: its own folder, then the system's.
bool dllFound(const std::string& name, const std::wstring& folder) {
    const std::wstring wide = frontend::wideText(name);
    return apiSet(name) || GetFileAttributesW((folder + wide).c_str()) != INVALID_FILE_ATTRIBUTES ||
           GetFileAttributesW((systemFolder() + wide).c_str()) != INVALID_FILE_ATTRIBUTES;
}

// The first DLL that the module at `path` imports and that neither its folder nor the
// system has: the one a failed load missed. Empty when every one is found, or when the
// module's import table cannot be read.
std::string missingImport(const std::wstring& path, const std::wstring& folder) {
    const HMODULE mapped = LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (mapped == nullptr) {
        return {};
    }
    // A module loaded as a resource has its handle's low bits set.
    const auto* base = reinterpret_cast<const unsigned char*>(
        reinterpret_cast<std::uintptr_t>(mapped) & ~std::uintptr_t{3});
    std::string missing;
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS64*>(base + dos->e_lfanew);
    if (dos->e_magic == IMAGE_DOS_SIGNATURE && nt->Signature == IMAGE_NT_SIGNATURE &&
        nt->OptionalHeader.Magic == IMAGE_NT_OPTIONAL_HDR64_MAGIC) {
        const std::size_t imageSize = nt->OptionalHeader.SizeOfImage;
        const IMAGE_DATA_DIRECTORY imports =
            nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
        for (std::size_t at = imports.VirtualAddress; missing.empty();
             at += sizeof(IMAGE_IMPORT_DESCRIPTOR)) {
            const auto* entry = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(
                inImage(base, imageSize, at, sizeof(IMAGE_IMPORT_DESCRIPTOR)));
            if (entry == nullptr || entry->Name == 0) {
                break;
            }
            const auto* name =
                reinterpret_cast<const char*>(inImage(base, imageSize, entry->Name, 1));
            if (name == nullptr) {
                break;
            }
            const std::string dll(name, strnlen(name, imageSize - entry->Name));
            if (!dllFound(dll, folder)) {
                missing = dll;
            }
        }
    }
    FreeLibrary(mapped);
    return missing;
}

// A file missing from the zip's folder is mended by unpacking the zip again.
constexpr const char* unpackAgain = "unpack the whole zip again, keeping its files together";

} // namespace

LoadedModule loadModule(const ModuleFile& file) {
    // Beside the program, in the zip as in the build tree; the DLLs beside it are found there
    // too, as the module's folder is searched for what it needs.
    const std::wstring folder = frontend::programFolder();
    const std::wstring path = folder + frontend::wideText(file.name);
    const std::string shown = frontend::narrowText(path);
    if (GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES) {
        return {nullptr, shown, "its front end " + shown + " is missing", true, unpackAgain};
    }
    const HMODULE module = LoadLibraryExW(
        path.c_str(), nullptr, LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_DEFAULT_DIRS);
    if (module == nullptr) {
        const DWORD code = GetLastError();
        if (code == ERROR_MOD_NOT_FOUND) {
            const std::string missing = missingImport(path, folder);
            if (!missing.empty()) {
                return {nullptr, shown,
                        "its front end " + std::string(file.name) + " needs " + missing +
                            ", which is missing beside it",
                        false, unpackAgain};
            }
        }
        return {nullptr, shown,
                "its front end cannot be loaded: " + frontend::systemErrorText(code)};
    }
    return {module, shown, {}};
}

void* moduleEntry(const LoadedModule& module, const char* name) {
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(module.handle), name));
}

} // namespace ttt3d
