// Keys on their way from the keyboard or a paste to the machine's input: the type-ahead
// buffer of the window and the terminal.
#pragma once

#include "frontend/keys/TypeAhead.h"
#include "machine/Host.h"

#include <array>

namespace ttt3d::frontend {

class KeyQueue {
public:
    // Room for a whole paste and the type-ahead behind it.
    static constexpr int capacity = pastedKeys + typeAheadKeys;

    // False (and the key lost) when typeAheadKeys typed keys are already waiting. Pasted keys
    // take none of the type-ahead: what is typed after a paste waits behind it.
    bool typed(machine::Key key);
    // False (and the key lost) when pastedKeys pasted keys are already waiting.
    bool pasted(machine::Key key);
    bool empty() const { return count_ == 0; }
    int size() const { return count_; }
    // The oldest key; only when not empty.
    machine::Key pop();
    void clear() { head_ = count_ = typedCount_ = 0; }

private:
    void push(machine::Key key, bool typed);

    std::array<machine::Key, capacity> keys_{};
    std::array<bool, capacity> typed_{};
    int typedCount_ = 0;
    int head_ = 0;
    int count_ = 0;
};

} // namespace ttt3d::frontend
