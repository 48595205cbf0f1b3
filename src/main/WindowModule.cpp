#include "main/private/WindowModule.h"

#include "machine/ExitStatus.h"
#include "main/private/FrontEndModule.h"

#include <cstdio>
#include <memory>
#include <string>

namespace ttt3d {

namespace {

constexpr ModuleFile windowModule = {TTT3D_WINDOW_MODULE_NAME, TTT3D_WINDOW_MODULE_FROM_PROGRAM,
                                     TTT3D_WINDOW_MODULE_INSTALLED};

int noWindow(const std::string& why) {
    std::fprintf(stderr, "ttt3d: cannot open a window (%s); try --headless\n", why.c_str());
    return ttt3d::machine::noScreenStatus;
}

} // namespace

int runWindowModule(const window::WindowOptions& options, frontend::Program program) {
    std::string why;
    const auto entry = loadEntry<window::WindowEntry>(windowModule, window::windowEntryName,
                                                      "the window front end", why);
    return entry != nullptr ? entry(&options, program) : noWindow(why);
}

} // namespace ttt3d
