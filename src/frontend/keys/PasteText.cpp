/*
 * Keyboard and pasted bytes become machine keys under two rules, which differ on line breaks and
 * on characters beyond ASCII.
 */
#include "frontend/keys/PasteText.h"

#include "machine/Printable.h"

namespace ttt3d::frontend {

namespace {

// The bytes after the first of a UTF-8 character lie below this.
constexpr unsigned char firstLeadByte = 0xC0;

} // namespace

std::optional<machine::Key> typedKey(unsigned char byte) {
    if (machine::printable(byte)) {
        return machine::Key{machine::KeyKind::character, static_cast<char>(byte)};
    }
    // é arrives as 0xC3 0xA9: the first gives the one key, the second lies below 0xC0 and gives
    // none.
    if (byte >= firstLeadByte) {
        return machine::Key{machine::KeyKind::untypable, 0};
    }
    return std::nullopt;
}

std::optional<machine::Key> PastedText::key(unsigned char byte) {
    // Kept before it is overwritten, so CR LF gives one Enter but LF LF gives two.
    const bool afterCarriageReturn = afterCarriageReturn_;
    afterCarriageReturn_ = byte == '\r';
    if (byte == '\n' && afterCarriageReturn) {
        return std::nullopt;
    }
    if (byte == '\r' || byte == '\n') {
        return machine::Key{machine::KeyKind::enter, 0};
    }
    if (machine::printable(byte)) {
        return machine::Key{machine::KeyKind::character, static_cast<char>(byte)};
    }
    return std::nullopt;
}

void pasteText(std::string_view text, KeyQueue& keys) {
    PastedText pasted;
    for (const char c : text) {
        if (const auto key = pasted.key(static_cast<unsigned char>(c))) {
            // Once the queue has no room for pasted keys, the rest of the text is dropped.
            keys.pasted(*key);
        }
    }
}

} // namespace ttt3d::frontend
