// The key codes that the page's script and the program pass between them (Page.h), and the
// machine's keys they stand for.
#pragma once

#include "machine/Host.h"

namespace ttt3d::web {

// A code of page_take_key as the machine's key.
machine::Key pageKey(int code);
// The code of a key that is typed (a character, Enter, Backspace or an untypable key).
int pageCode(const machine::Key& key);

} // namespace ttt3d::web
