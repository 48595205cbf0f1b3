// Text typed on a keyboard or pasted, as the keys that the machine's keyboard gets from it: one
// rule for the window and the page.
#pragma once

#include "frontend/keys/KeyQueue.h"
#include "machine/Host.h"

#include <optional>
#include <string_view>

namespace ttt3d::frontend {

// The key that a byte of UTF-8 text typed on a keyboard gives: a printable character as it
// stands, and the first byte of a character beyond ASCII (é, ü) one key the machine cannot type
// (KeyKind::untypable), whatever the number of its bytes. The further bytes of such a character
// and control characters give none.
std::optional<machine::Key> typedKey(unsigned char byte);

// Pasted text, a byte at a time, as the keys that typing it would give: printable ASCII as it
// stands, a line break (LF, CR or CR LF) as Enter; tabs, other control characters and anything
// beyond ASCII give none. A text may come in pieces, each read by the same PastedText.
class PastedText {
public:
    // The key that the next byte of the text gives, if any.
    std::optional<machine::Key> key(unsigned char byte);

private:
    bool afterCarriageReturn_ = false;
};

// Queues the keys that pasting the whole text gives (PastedText), as pasted keys.
void pasteText(std::string_view text, KeyQueue& keys);

} // namespace ttt3d::frontend
