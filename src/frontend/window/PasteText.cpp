/*
 * Turns pasted text into key presses queued in the text's order: line ends become Enter, and bytes
 * that are not printable are dropped.
 */
#include "frontend/window/private/PasteText.h"

#include "machine/Printable.h"

namespace ttt3d::window {

void pasteText(std::string_view text, frontend::KeyQueue& keys) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\r' || c == '\n') {
            // A CR LF pair is one Enter, not two.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
            keys.pasted({machine::KeyKind::enter, 0});
        } else if (machine::printable(c)) {
            keys.pasted({machine::KeyKind::character, static_cast<char>(c)});
        }
    }
}

} // namespace ttt3d::window
