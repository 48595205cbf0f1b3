// F12: the screen saved as a PNG at its native size.
#pragma once

#include "machine/ScreenState.h"

#include <string>

namespace ttt3d::window {

// Saves the screen (without the cursor) in `directory` as ttt3d-0001.png, or the first number
// no file has yet; an existing file is never written over. On success `path` names the file;
// on failure it says why.
bool saveScreenshot(const machine::ScreenState& screen, const std::string& directory,
                    std::string& path);

} // namespace ttt3d::window
