// A display that goes away (the X server ended, the connection killed, the window destroyed by
// another client) cannot be recovered from: every later call of the window library would fail
// again. The X library then ends the process itself, from deep inside an event poll; this
// makes sure the files are complete first and that the end is one line and
// status machine::noScreenStatus.
#pragma once

namespace ttt3d::window {

// What to do before the process ends: make the files complete. Called at most once, from
// inside the window library, so it must not call that library. Null for nothing.
using DisplayLostAction = void (*)(void* context);
void onDisplayLost(DisplayLostAction action, void* context);

// Takes the display's failures over from the X library; called each time the window has been
// opened (the window library puts its own in place as it starts). Does nothing on a display
// other than X.
void watchForDisplayLoss();

} // namespace ttt3d::window
