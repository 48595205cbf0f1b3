/*
 * Opens a named file by its wide path, and standard output through a duplicate of its descriptor
 * that the stream owns.
 */
#include "frontend/system/OutputFile.h"

#include "frontend/system/WideText.h"

#include <fcntl.h>
#include <io.h>

namespace ttt3d::frontend {

std::FILE* openOutputFile(const std::string& path) {
    if (path == standardOutputPath) {
        const int copy = _dup(_fileno(stdout));
        if (copy < 0) {
            return nullptr;
        }
        // In text mode each newline written would become a carriage return and a newline.
        _setmode(copy, _O_BINARY);
        std::FILE* file = _fdopen(copy, "wb");
        if (file == nullptr) {
            _close(copy);
        }
        return file;
    }
    return _wfopen(wideText(path).c_str(), L"wbN");
}

} // namespace ttt3d::frontend
