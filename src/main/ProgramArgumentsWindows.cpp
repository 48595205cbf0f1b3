#include "main/private/ProgramArguments.h"

#include "frontend/system/WideText.h"

#include <windows.h>

namespace ttt3d {

ProgramArguments::ProgramArguments(int argc, char** argv) {
    int wideCount = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &wideCount);
    if (wide == nullptr) {
        texts_.assign(argv, argv + argc);
    } else {
        for (int i = 0; i < wideCount; ++i) {
            texts_.push_back(frontend::narrowText(wide[i]));
        }
        LocalFree(wide);
    }
    for (std::string& text : texts_) {
        pointers_.push_back(text.data());
    }
    pointers_.push_back(nullptr);
}

} // namespace ttt3d
