#include "main/private/FrontEndModule.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <filesystem>

namespace ttt3d {

namespace {

// The folder of the running program, with its final slash; empty when the kernel does not
// tell.
std::string programFolder() {
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path);
    if (length <= 0 || length >= static_cast<ssize_t>(sizeof path)) {
        return {};
    }
    const std::string program(path, static_cast<std::size_t>(length));
    return program.substr(0, program.rfind('/') + 1);
}

} // namespace

LoadedModule loadModule(const ModuleFile& file) {
    // Installed, the module is in the library folder as seen from the program's folder, so
    // an installed tree can be moved whole; in the build tree it is beside the program. The
    // path configured at build time serves where /proc is not mounted.
    const std::string folder = programFolder();
    const std::string candidates[] = {
        folder.empty() ? "" : folder + file.fromProgram,
        folder.empty() ? "" : folder + file.name,
        file.installed,
    };
    for (const std::string& path : candidates) {
        if (path.empty() || access(path.c_str(), F_OK) != 0) {
            continue;
        }
        void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (module == nullptr) {
            return {nullptr, path, std::string("its front end cannot be loaded: ") + dlerror()};
        }
        return {module, path, {}};
    }
    const std::string expected = folder.empty() ? candidates[2] : candidates[0];
    return {nullptr, expected,
            "its front end " + std::filesystem::path(expected).lexically_normal().string() +
                " is missing"};
}

void* moduleEntry(const LoadedModule& module, const char* name) {
    return dlsym(module.handle, name);
}

} // namespace ttt3d
