#include "main/private/ModuleFileCheck.h"

#include <elf.h>
#include <fcntl.h>
#include <grp.h>
#include <link.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

namespace ttt3d {

namespace {

constexpr uid_t rootUser = 0;
constexpr std::size_t lookupBuffer = 16384;
constexpr unsigned char nativeClass = sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32;

// The real path of `path`, every link followed; empty with errno set when there is none.
std::string resolvedPath(const std::string& path) {
    char resolved[PATH_MAX];
    if (realpath(path.c_str(), resolved) == nullptr) {
        return {};
    }
    return resolved;
}

// "/", then every folder of the absolute, resolved `path` from the root down, then `path`.
std::vector<std::string> stepsDown(const std::string& path) {
    std::vector<std::string> steps{"/"};
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1)) {
        steps.push_back(path.substr(0, slash));
    }
    if (path != "/") {
        steps.push_back(path);
    }
    return steps;
}

// Whether group `group` is the private group of user `user`: named as the user is, with no
// other member (where each user has a group of their own, files are group-writable).
bool privateGroup(gid_t group, uid_t user) {
    std::vector<char> groupText(lookupBuffer);
    std::vector<char> userText(lookupBuffer);
    struct group groupEntry {};
    struct passwd userEntry {};
    struct group* foundGroup = nullptr;
    struct passwd* foundUser = nullptr;
    if (getgrgid_r(group, &groupEntry, groupText.data(), groupText.size(), &foundGroup) != 0 ||
        foundGroup == nullptr ||
        getpwuid_r(user, &userEntry, userText.data(), userText.size(), &foundUser) != 0 ||
        foundUser == nullptr) {
        return false;
    }
    const bool noOtherMember = foundGroup->gr_mem[0] == nullptr ||
                               (std::strcmp(foundGroup->gr_mem[0], foundUser->pw_name) == 0 &&
                                foundGroup->gr_mem[1] == nullptr);
    return std::strcmp(foundGroup->gr_name, foundUser->pw_name) == 0 && noOtherMember;
}

// Whether only root or `owner` can change the file or folder described by `info`.
bool onlyTrustedWrite(const struct stat& info, uid_t owner) {
    if (info.st_uid != rootUser && info.st_uid != owner) {
        return false;
    }
    // A sticky folder lets no one else rename or remove what its owner keeps in it.
    if (S_ISDIR(info.st_mode) && (info.st_mode & S_ISVTX) != 0) {
        return true;
    }
    if ((info.st_mode & S_IWOTH) != 0) {
        return false;
    }
    return (info.st_mode & S_IWGRP) == 0 || privateGroup(info.st_gid, info.st_uid);
}

// The first step of the resolved `path`'s way down that a user other than root and `owner`
// can change; empty when there is none.
std::string changeableStep(const std::string& path, uid_t owner) {
    for (const std::string& step : stepsDown(path)) {
        struct stat info {};
        if (lstat(step.c_str(), &info) != 0 || !onlyTrustedWrite(info, owner)) {
            return step;
        }
    }
    return {};
}

// Whether every segment that the header of the ELF file `fd` of `size` bytes names lies within
// the file. A file that is no ELF object of this program's kind passes: the loader refuses it
// with its own reason.
bool segmentsWithinFile(int fd, off_t size) {
    ElfW(Ehdr) header{};
    if (pread(fd, &header, sizeof header, 0) != static_cast<ssize_t>(sizeof header) ||
        std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
        header.e_ident[EI_CLASS] != nativeClass || header.e_phentsize != sizeof(ElfW(Phdr))) {
        return true;
    }
    const auto fileSize = static_cast<std::uint64_t>(size);
    const std::uint64_t tableEnd =
        std::uint64_t{header.e_phoff} + std::uint64_t{header.e_phnum} * sizeof(ElfW(Phdr));
    if (header.e_phoff > fileSize || tableEnd > fileSize) {
        return false;
    }
    for (std::uint64_t entry = 0; entry < header.e_phnum; ++entry) {
        ElfW(Phdr) segment{};
        const auto at = static_cast<off_t>(header.e_phoff + entry * sizeof segment);
        if (pread(fd, &segment, sizeof segment, at) != static_cast<ssize_t>(sizeof segment)) {
            return false;
        }
        if (segment.p_offset > fileSize || segment.p_filesz > fileSize - segment.p_offset) {
            return false;
        }
    }
    return true;
}

ModuleFileFault fault(std::string why) {
    return {std::move(why), {}};
}

} // namespace

ModuleFileFault checkModuleFile(const std::string& path, uid_t owner) {
    struct stat link {};
    const bool isLink = lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode);
    const std::string resolved = resolvedPath(path);
    if (resolved.empty()) {
        const int error = errno;
        if (isLink && error == ENOENT) {
            return fault(path + " is a link to nothing");
        }
        if (error == ELOOP) {
            return fault(path + " is a link that loops");
        }
        return fault(path + " cannot be opened: " + std::strerror(error));
    }
    std::string changeable = changeableStep(resolved, owner);
    if (changeable.empty() && isLink) {
        // Whoever can write the link's folder can point the link elsewhere.
        const std::string linkFolder = resolvedPath(path.substr(0, path.rfind('/') + 1) + ".");
        changeable = linkFolder.empty() ? path : changeableStep(linkFolder, owner);
    }
    if (!changeable.empty()) {
        return fault(path + " is refused, as someone other than root and the program's owner " +
                     "can change " + changeable);
    }
    struct stat info {};
    if (stat(resolved.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return fault(path + " is no regular file");
    }
    const int fd = open(resolved.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        return fault(path + " cannot be opened: " + std::strerror(errno));
    }
    const bool whole = segmentsWithinFile(fd, info.st_size);
    close(fd);
    if (!whole) {
        return fault(path + " is cut short");
    }
    return {{}, resolved};
}

} // namespace ttt3d
