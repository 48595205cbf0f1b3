#include "frontend/system/FileIdentity.h"

#include "frontend/system/WideText.h"

#include <windows.h>

namespace ttt3d::frontend {

namespace {

// A file by its volume's serial number and its index there, as Windows tells one file from
// another; a pipe has no file index, and its handle stands in for one.
FileIdentity identityOf(HANDLE handle) {
    FileIdentity identity;
    identity.exists = true;
    const DWORD kind = GetFileType(handle);
    BY_HANDLE_FILE_INFORMATION info{};
    if (kind == FILE_TYPE_DISK && GetFileInformationByHandle(handle, &info) &&
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        identity.holdsData = true;
        identity.device = info.dwVolumeSerialNumber;
        identity.index =
            (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    } else if (kind == FILE_TYPE_PIPE) {
        identity.holdsData = true;
        identity.index = reinterpret_cast<std::uintptr_t>(handle);
    }
    return identity;
}

} // namespace

FileIdentity identifyPath(const std::string& path) {
    // No access asked for: the file's information alone, also of a folder or a locked file.
    const HANDLE handle = CreateFileW(wideText(path).c_str(), 0,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return {};
    }
    FileIdentity identity = identityOf(handle);
    if (!identity.holdsData) {
        identity.index = 0;
    }
    CloseHandle(handle);
    return identity;
}

FileIdentity identifyStandardFile(StandardFile file) {
    const HANDLE handle =
        GetStdHandle(file == StandardFile::input ? STD_INPUT_HANDLE : STD_OUTPUT_HANDLE);
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE) {
        return {};
    }
    return identityOf(handle);
}

} // namespace ttt3d::frontend
