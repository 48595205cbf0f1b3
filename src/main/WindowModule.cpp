#include "main/private/WindowModule.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <filesystem>
#include <memory>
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

struct LoadedModule {
    void* handle = nullptr; // null: `why` says what is wrong
    std::string path;
    std::string why;
};

LoadedModule loadModule() {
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
            return {nullptr, path, std::string("its front end cannot be loaded: ") + dlerror()};
        }
        return {module, path, {}};
    }
    const std::string expected = folder.empty() ? candidates[2] : candidates[0];
    return {nullptr, expected,
            "its front end " + std::filesystem::path(expected).lexically_normal().string() +
                " is missing"};
}

} // namespace

int runWindowModule(const window::WindowOptions& options, frontend::Program program) {
    const LoadedModule module = loadModule();
    if (module.handle == nullptr) {
        return noWindow(module.why);
    }
    const auto entry =
        reinterpret_cast<window::WindowEntry>(dlsym(module.handle, window::windowEntryName));
    if (entry == nullptr) {
        return noWindow(module.path + " is not the window front end of this program");
    }
    return entry(&options, program);
}

std::unique_ptr<frontend::SoundDevice> openModuleSpeaker(const frontend::HostClock& clock,
                                                         std::string& error) {
    // Without the module there is no speaker to be had, which the terminal's bell stands in
    // for; the window module's own failures are told when a window is asked for.
    const LoadedModule module = loadModule();
    if (module.handle == nullptr) {
        return nullptr;
    }
    const auto entry =
        reinterpret_cast<window::SpeakerEntry>(dlsym(module.handle, window::speakerEntryName));
    if (entry == nullptr) {
        return nullptr;
    }
    return std::unique_ptr<frontend::SoundDevice>(entry(&clock, &error));
}

} // namespace ttt3d
