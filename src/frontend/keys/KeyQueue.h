// Keys on their way from the keyboard or a paste to the machine's input: the type-ahead
// buffer of the window and the terminal.
#pragma once

#include "frontend/keys/TypeAhead.h"
#include "machine/Host.h"

#include <array>

namespace ttt3d::frontend {

class KeyQueue {
public:
    static constexpr int capacity = pastedKeys;

    // False (and the key lost) when typeAheadKeys are already waiting.
    bool typed(machine::Key key);
    // False (and the key lost) when the queue is full.
    bool pasted(machine::Key key);
    bool empty() const { return count_ == 0; }
    int size() const { return count_; }
    // The oldest key; only when not empty.
    machine::Key pop();
    void clear() { head_ = count_ = 0; }

private:
    void push(machine::Key key);

    std::array<machine::Key, capacity> keys_{};
    int head_ = 0;
    int count_ = 0;
};

} // namespace ttt3d::frontend
