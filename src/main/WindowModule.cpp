/*
 * Hands a run to the window front end through an entry function looked up in a module loaded at
 * run time. The entry's own result becomes the exit status.
 */
#include "main/private/WindowModule.h"

#include "frontend/system/ErrorLine.h"
#include "machine/ExitStatus.h"
#include "main/private/FrontEndModule.h"

#include <memory>
#include <string>

namespace ttt3d {

namespace {

constexpr ModuleFile windowModule = {TTT3D_WINDOW_MODULE_NAME, TTT3D_WINDOW_MODULE_FROM_PROGRAM,
                                     TTT3D_WINDOW_MODULE_INSTALLED};

int noWindow(const LoadedModule& module) {
    frontend::sayError("cannot open a window (" + module.why + "); " + module.remedy);
    return ttt3d::machine::noScreenStatus;
}

} // namespace

int runWindowModule(const window::WindowOptions& options, frontend::Program program) {
    LoadedModule module;
    const auto entry = loadEntry<window::WindowEntry>(windowModule, window::windowEntryName,
                                                      "the window front end", module);
    // A null entry comes from a failed load or a failed lookup; loadEntry has left the reason in
    // `module` either way.
    return entry != nullptr ? entry(&options, program) : noWindow(module);
}

} // namespace ttt3d
