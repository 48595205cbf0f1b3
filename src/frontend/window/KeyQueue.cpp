/*
 * A ring of waiting keys: head_ is the oldest and count_ the number held, so a new key lands at
 * (head_ + count_) % capacity. Typed keys stop at typeAheadKeys, pasted ones when the ring is
 * full.
 */
#include "frontend/window/private/KeyQueue.h"

namespace ttt3d::window {

// Does not look for room; typed and pasted do so first.
void KeyQueue::push(machine::Key key) {
    keys_[(head_ + count_) % capacity] = key;
    ++count_;
}

bool KeyQueue::typed(machine::Key key) {
    if (count_ >= frontend::typeAheadKeys) {
        return false;
    }
    push(key);
    return true;
}

bool KeyQueue::pasted(machine::Key key) {
    if (count_ >= capacity) {
        return false;
    }
    push(key);
    return true;
}

// Needs a key in the queue, as count_ is not checked.
machine::Key KeyQueue::pop() {
    const machine::Key key = keys_[head_];
    head_ = (head_ + 1) % capacity;
    --count_;
    return key;
}

void pasteText(std::string_view text, KeyQueue& keys) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
            keys.pasted({machine::KeyKind::enter, 0});
        } else if (c >= 32 && c <= 126) {
            keys.pasted({machine::KeyKind::character, static_cast<char>(c)});
        }
    }
}

} // namespace ttt3d::window
