// The page has no files to keep pictures in and links no PNG library: it never asks for
// screen dumps, and these say so to anything that would.
#include "media/PngFile.h"

#include <cerrno>
#include <cstdio>

namespace ttt3d::media {

bool writePng(const std::string& /*path*/, const machine::RgbImage& /*image*/) {
    errno = ENOSYS;
    return false;
}

bool writePng(std::FILE* file, const machine::RgbImage& /*image*/) {
    if (file != nullptr) {
        std::fclose(file);
    }
    errno = ENOSYS;
    return false;
}

} // namespace ttt3d::media
