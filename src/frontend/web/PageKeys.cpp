/*
 * Turns bytes of text that the page's script writes into one shared room into key codes, and
 * translates between those codes and the machine's keys. The script fills the room, then asks for
 * the keys of typing or of pasting it. Both answers land in the same array, so one has to be read
 * before the next is asked for.
 */
#include "frontend/web/private/PageKeys.h"

#include "frontend/keys/PasteText.h"
#include "frontend/web/private/Page.h"

#include <emscripten.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

namespace ttt3d::web {

namespace {

std::array<std::uint8_t, pageTextBytes> text{};
// A count, then the codes: a byte gives at most one key.
std::array<int, 1 + pageTextBytes> keys{};
frontend::PastedText paste;

template <class KeyOfByte>
const int* keysOfText(int length, KeyOfByte keyOf) {
    // A negative length reads nothing, and one beyond the room stops at its end.
    const std::size_t bytes = length < 0 ? 0 : std::min<std::size_t>(length, text.size());
    int count = 0;
    for (std::size_t i = 0; i < bytes; ++i) {
        if (const auto key = keyOf(text[i])) {
            // Bytes without a key leave no gap: if the second of three gives none, the array
            // starts 2, first key, third key.
            keys[static_cast<std::size_t>(++count)] = pageCode(*key);
        }
    }
    keys[0] = count;
    return keys.data();
}

} // namespace

machine::Key pageKey(int code) {
    if (code == pageEnterKey) {
        return {machine::KeyKind::enter, 0};
    }
    if (code == pageBackspaceKey) {
        return {machine::KeyKind::backspace, 0};
    }
    if (code == pageUntypableKey) {
        return {machine::KeyKind::untypable, 0};
    }
    return {machine::KeyKind::character, static_cast<char>(code)};
}

int pageCode(const machine::Key& key) {
    switch (key.kind) {
    case machine::KeyKind::enter:
        return pageEnterKey;
    case machine::KeyKind::backspace:
        return pageBackspaceKey;
    case machine::KeyKind::untypable:
        return pageUntypableKey;
    case machine::KeyKind::character:
    case machine::KeyKind::request:
        break;
    }
    // A char may be signed; the cast keeps the code within 0..255, below the special codes.
    return static_cast<unsigned char>(key.character);
}

} // namespace ttt3d::web

extern "C" {

EMSCRIPTEN_KEEPALIVE std::uint8_t* ttt3d_page_text() {
    return ttt3d::web::text.data();
}

EMSCRIPTEN_KEEPALIVE const int* ttt3d_page_typed(int length) {
    return ttt3d::web::keysOfText(length, &ttt3d::frontend::typedKey);
}

EMSCRIPTEN_KEEPALIVE const int* ttt3d_page_pasted(int length, int continues) {
    if (continues == 0) {
        ttt3d::web::paste = {};
    }
    return ttt3d::web::keysOfText(length,
                                  [](unsigned char byte) { return ttt3d::web::paste.key(byte); });
}
}
