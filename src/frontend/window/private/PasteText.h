// The window's pasted text as the keys that typing it would give.
#pragma once

#include "frontend/keys/KeyQueue.h"

#include <string_view>

namespace ttt3d::window {

// Queues the keys that typing the text would give: printable ASCII as it stands, a line
// break (LF, CR or CR LF) as Enter; tabs, other control characters and anything beyond ASCII
// are skipped.
void pasteText(std::string_view text, frontend::KeyQueue& keys);

} // namespace ttt3d::window
