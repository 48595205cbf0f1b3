/*
 * Rebuilds the arguments as narrow text from the wide command line that Windows keeps, falling
 * back on argv when it cannot be split. Only the first bad argument is recorded as the fault.
 */
#include "main/private/ProgramArguments.h"

#include "frontend/system/WideText.h"

#include <windows.h>

#include <string>

namespace ttt3d {

ProgramArguments::ProgramArguments(int argc, char** argv) {
    int wideCount = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &wideCount);
    if (wide == nullptr) {
        texts_.assign(argv, argv + argc);
    } else {
        for (int i = 0; i < wideCount; ++i) {
            std::string text;
            if (!frontend::exactNarrowText(wide[i], text) && fault_.empty()) {
                // Replaced by U+FFFD, it would name another file.
                fault_ = "argument " + std::to_string(i) +
                         " is no text: it holds a lone UTF-16 surrogate (" + text + ")";
            }
            texts_.push_back(text);
        }
        LocalFree(wide);
    }
    // Pointers are taken only once texts_ is complete, since growing it could move the strings.
    for (std::string& text : texts_) {
        pointers_.push_back(text.data());
    }
    pointers_.push_back(nullptr);
}

} // namespace ttt3d
