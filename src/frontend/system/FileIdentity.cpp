/*
 * Turns a stat or fstat result into an identity that a link and its target share, as stat follows
 * links.
 */
#include "frontend/system/FileIdentity.h"

#include <sys/stat.h>
#include <unistd.h>

namespace ttt3d::frontend {

namespace {

FileIdentity identityOf(bool exists, const struct stat& info) {
    FileIdentity identity;
    identity.exists = exists;
    identity.holdsData = exists && (S_ISREG(info.st_mode) || S_ISFIFO(info.st_mode));
    // What holds no data keeps both numbers at 0: a terminal gives exists true, device 0 and index
    // 0.
    if (identity.holdsData) {
        identity.device = static_cast<std::uint64_t>(info.st_dev);
        identity.index = static_cast<std::uint64_t>(info.st_ino);
    }
    return identity;
}

} // namespace

FileIdentity identifyPath(const std::string& path) {
    struct stat info {};
    // Any failure of stat, a refused search of a folder included, counts as not there.
    return identityOf(stat(path.c_str(), &info) == 0, info);
}

FileIdentity identifyStandardFile(StandardFile file) {
    struct stat info {};
    const int fd = file == StandardFile::input ? STDIN_FILENO : STDOUT_FILENO;
    return identityOf(fstat(fd, &info) == 0, info);
}

} // namespace ttt3d::frontend
