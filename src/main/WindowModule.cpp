#include "main/private/WindowModule.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <filesystem>
#include <string>

namespace ttt3d {

namespace {

constexpr int noWindowStatus = 1;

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

int noWindow(const std::string& why) {
    std::fprintf(stderr, "ttt3d: cannot open a window (%s); try --headless\n", why.c_str());
    return noWindowStatus;
}

} // namespace

int runWindowModule(const window::WindowOptions& options, frontend::Program program) {
    // Installed, the module is in the library folder as seen from the program's folder, so
    // an installed tree can be moved whole; in the build tree it is beside the program. The
    // path configured at build time serves where /proc is not mounted.
    const std::string folder = programFolder();
    const std::string candidates[] = {
        folder.empty() ? "" : folder + TTT3D_WINDOW_MODULE_FROM_PROGRAM,
        folder.empty() ? "" : folder + TTT3D_WINDOW_MODULE_NAME,
        TTT3D_WINDOW_MODULE_INSTALLED,
    };
    for (const std::string& path : candidates) {
        if (path.empty() || access(path.c_str(), F_OK) != 0) {
            continue;
        }
        // Resolved at once, so that a module that does not fit this program fails here with
        // the missing name rather than in the middle of a game. It stays loaded until the
        // process ends.
        void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (module == nullptr) {
            return noWindow(std::string("its front end cannot be loaded: ") + dlerror());
        }
        const auto entry =
            reinterpret_cast<window::WindowEntry>(dlsym(module, window::windowEntryName));
        if (entry == nullptr) {
            return noWindow(path + " is not the window front end of this program");
        }
        return entry(&options, program);
    }
    const std::string expected = folder.empty() ? candidates[2] : candidates[0];
    return noWindow("its front end " + std::filesystem::path(expected).lexically_normal().string() +
                    " is missing");
}

} // namespace ttt3d
