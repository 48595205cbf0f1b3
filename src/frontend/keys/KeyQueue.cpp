/*
 * A ring buffer keeps typed and pasted keys in one order of arrival but limits each kind by its
 * own count.
 */
#include "frontend/keys/KeyQueue.h"

namespace ttt3d::frontend {

// The callers check their limits first; these add up to the capacity, so a slot is free and no
// waiting key is overwritten.
void KeyQueue::push(machine::Key key, bool typed) {
    const auto at = static_cast<std::size_t>((head_ + count_) % capacity);
    keys_[at] = key;
    typed_[at] = typed;
    ++count_;
    typedCount_ += typed ? 1 : 0;
}

bool KeyQueue::typed(machine::Key key) {
    if (typedCount_ >= typeAheadKeys) {
        return false;
    }
    push(key, true);
    return true;
}

bool KeyQueue::pasted(machine::Key key) {
    if (count_ - typedCount_ >= pastedKeys) {
        return false;
    }
    push(key, false);
    return true;
}

machine::Key KeyQueue::pop() {
    const machine::Key key = keys_[static_cast<std::size_t>(head_)];
    typedCount_ -= typed_[static_cast<std::size_t>(head_)] ? 1 : 0;
    head_ = (head_ + 1) % capacity;
    --count_;
    return key;
}

} // namespace ttt3d::frontend
