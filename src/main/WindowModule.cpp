#include "main/private/WindowModule.h"

#include "main/private/FrontEndModule.h"

#include <cstdio>
#include <memory>
#include <string>

namespace ttt3d {

namespace {

constexpr int noWindowStatus = 1;

constexpr ModuleFile windowModule = {TTT3D_WINDOW_MODULE_NAME, TTT3D_WINDOW_MODULE_FROM_PROGRAM,
                                     TTT3D_WINDOW_MODULE_INSTALLED};

int noWindow(const std::string& why, const std::string& remedy) {
    std::fprintf(stderr, "ttt3d: cannot open a window (%s); %s\n", why.c_str(), remedy.c_str());
    return noWindowStatus;
}

} // namespace

int runWindowModule(const window::WindowOptions& options, frontend::Program program) {
    const LoadedModule module = loadModule(windowModule);
    if (module.handle == nullptr) {
        return noWindow(module.why, module.remedy);
    }
    const auto entry =
        reinterpret_cast<window::WindowEntry>(moduleEntry(module, window::windowEntryName));
    if (entry == nullptr) {
        return noWindow(module.path + " is not the window front end of this program",
                        module.remedy);
    }
    return entry(&options, program);
}

std::unique_ptr<frontend::SoundDevice> openModuleSpeaker(const frontend::HostClock& clock,
                                                         std::string& error) {
    // Without the module there is no speaker to be had, which the terminal's bell stands in
    // for; one that is there but refused or broken is told as a device that does not open.
    const LoadedModule module = loadModule(windowModule);
    if (module.handle == nullptr) {
        if (!module.missing) {
            error = module.why;
        }
        return nullptr;
    }
    const auto entry =
        reinterpret_cast<window::SpeakerEntry>(moduleEntry(module, window::speakerEntryName));
    if (entry == nullptr) {
        return nullptr;
    }
    return std::unique_ptr<frontend::SoundDevice>(entry(&clock, &error));
}

} // namespace ttt3d
