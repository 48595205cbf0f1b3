// Opening a front end that is a module of its own, kept beside the program or where it is
// installed, so that a run maps the libraries of the one front end it plays in and no other.
#pragma once

#include <string>

namespace ttt3d {

// Where a module is looked for: beside the program (the build tree, and every place on
// Windows), then installed, as configured at build time and as seen from the program's folder.
struct ModuleFile {
    const char* name;        // the file's name, as it lies beside the program
    const char* fromProgram; // its path from the program's folder once installed
    const char* installed;   // its configured path once installed
};

struct LoadedModule {
    void* handle = nullptr; // null: `why` says what is wrong
    std::string path;       // the module's path as a message shows it
    std::string why;
    bool missing = false; // no module at all, rather than one that is refused or broken
    // What the player can do about it, for a message after `why`.
    std::string remedy = "try --headless";
};

// Finds and loads the module, resolving all it needs at once, so that a module that does not
// fit this program fails here with the missing name rather than in the middle of a game. The
// first place that holds one decides: a file there that is unfit to load (checkModuleFile) is
// refused and never mapped. The module stays loaded until the process ends. `why` reads as
// "its front end PATH is missing", "its front end PATH REASON" or "its front end cannot be
// loaded: REASON"; on Windows REASON names the DLL that is missing beside it, and `remedy`
// says to unpack the zip again.
LoadedModule loadModule(const ModuleFile& file);

// The address of the entry `name` of a loaded module; null when it has none.
void* moduleEntry(const LoadedModule& module, const char* name);

// The entry `name` of the module of `frontEnd` (as "the window front end"), which is loaded
// into `module`; null when it cannot be had, module.why then saying what is wrong (as
// loadModule's, or "PATH is not FRONTEND of this program").
template <class Entry>
Entry loadEntry(const ModuleFile& file, const char* name, const char* frontEnd,
                LoadedModule& module) {
    module = loadModule(file);
    if (module.handle == nullptr) {
        return nullptr;
    }
    const auto entry = reinterpret_cast<Entry>(moduleEntry(module, name));
    if (entry == nullptr) {
        module.why = module.path + " is not " + frontEnd + " of this program";
    }
    return entry;
}

} // namespace ttt3d
