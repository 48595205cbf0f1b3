// What makes a module file unfit to load, found before the dynamic loader maps it: code that
// someone else could have put there or changed, a file that is no file (the loader waits on a
// FIFO for good), and a shared object cut short (mapping it past its end is SIGBUS).
#pragma once

#include <string>
#include <sys/types.h>

namespace ttt3d {

struct ModuleFileFault {
    std::string why;      // empty: the file may be loaded; else it reads after "its front end "
    std::string resolved; // the file the path leads to, links followed, when it may be loaded
};

// Checks the module at `path`, which exists (a link to nothing counts), for a program whose
// own file belongs to `owner`. Fit to load is a regular file, whole as a shared object, that
// root or `owner` owns and no one else can write, in folders of which the same holds from the
// root down (a folder that others can write passes only with its sticky bit, as then no one
// else can rename or remove what the folder's owner keeps in it; the write of a group passes
// where the group is its owner's private one). A link is followed, and
// the folder holding the link is held to the same as the file's.
ModuleFileFault checkModuleFile(const std::string& path, uid_t owner);

} // namespace ttt3d
