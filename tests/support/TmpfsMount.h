// A small file system of a test's own, for outputs on a disk that fills up or cannot be
// written at all. Only root can mount one; without it the cases that need it are skipped.
#pragma once

#include <filesystem>
#include <string>
#include <sys/mount.h>
#include <unistd.h>

namespace ttt3d::test {

enum class MountAccess { readWrite, readOnly };

class TmpfsMount {
public:
    // A tmpfs at `at` (made if missing) with the mount options `options`, e.g. "size=48k".
    TmpfsMount(const std::filesystem::path& at, const std::string& options, MountAccess access)
        : at_(at) {
        std::filesystem::create_directories(at_);
        const unsigned long flags = access == MountAccess::readOnly ? MS_RDONLY : 0;
        mounted_ =
            geteuid() == 0 && mount("tmpfs", at_.c_str(), "tmpfs", flags, options.c_str()) == 0;
    }
    TmpfsMount(const TmpfsMount&) = delete;
    TmpfsMount& operator=(const TmpfsMount&) = delete;
    ~TmpfsMount() {
        if (mounted_) {
            umount(at_.c_str());
        }
    }
    bool mounted() const { return mounted_; }

private:
    std::filesystem::path at_;
    bool mounted_ = false;
};

} // namespace ttt3d::test
