#include "frontend/keys/KeyQueue.h"

namespace ttt3d::frontend {

void KeyQueue::push(machine::Key key) {
    keys_[static_cast<std::size_t>((head_ + count_) % capacity)] = key;
    ++count_;
}

bool KeyQueue::typed(machine::Key key) {
    if (count_ >= typeAheadKeys) {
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

machine::Key KeyQueue::pop() {
    const machine::Key key = keys_[static_cast<std::size_t>(head_)];
    head_ = (head_ + 1) % capacity;
    --count_;
    return key;
}

} // namespace ttt3d::frontend
