#include "main/private/FrontEndModule.h"

#include "frontend/system/ProgramFolder.h"
#include "main/private/ModuleFileCheck.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

namespace ttt3d {

namespace {

// Whom the program's own file belongs to: whoever could change the program may as well
// provide its modules. Where the kernel does not tell, the user it runs as.
uid_t programOwner() {
    struct stat info {};
    return stat(frontend::runningProgramLink, &info) == 0 ? info.st_uid : geteuid();
}

// Whether something is at `path`, a link to nothing included; a folder on the way that is
// missing or no folder means nothing is.
bool present(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0 || (errno != ENOENT && errno != ENOTDIR);
}

} // namespace

LoadedModule loadModule(const ModuleFile& file) {
    // Beside the program in the build tree; installed, where the build put it, or for a tree
    // installed under another prefix (or moved whole) in the library folder as seen from the
    // program's folder. The first one there is the one: a module that may not be loaded is
    // refused rather than passed over.
    const std::string folder = frontend::programFolder();
    const std::string candidates[] = {
        folder.empty() ? "" : folder + file.name,
        file.installed,
        folder.empty()
            ? ""
            : std::filesystem::path(folder + file.fromProgram).lexically_normal().string(),
    };
    for (const std::string& path : candidates) {
        if (path.empty() || !present(path)) {
            continue;
        }
        const ModuleFileFault fault = checkModuleFile(path, programOwner());
        if (!fault.why.empty()) {
            return {nullptr, path, "its front end " + fault.why};
        }
        void* module = dlopen(fault.resolved.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (module == nullptr) {
            return {nullptr, path, std::string("its front end cannot be loaded: ") + dlerror()};
        }
        return {module, path, {}};
    }
    const std::string expected = folder.empty() ? candidates[1] : candidates[2];
    return {nullptr, expected, "its front end " + expected + " is missing", true};
}

void* moduleEntry(const LoadedModule& module, const char* name) {
    return dlsym(module.handle, name);
}

} // namespace ttt3d
