// Keys on their way from the keyboard or a paste to the machine's input.
#pragma once

#include "frontend/TypeAhead.h"
#include "machine/Host.h"

#include <array>
#include <string_view>

namespace ttt3d::window {

class KeyQueue {
public:
    static constexpr int capacity = frontend::pastedKeys;

    // False (and the key lost) when frontend::typeAheadKeys are already waiting.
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

// Queues the keys that typing the text would give: printable ASCII as it stands, a line
// break (LF, CR or CR LF) as Enter; tabs, other control characters and anything beyond ASCII
// are skipped.
void pasteText(std::string_view text, KeyQueue& keys);

} // namespace ttt3d::window
