// The Windows form of the stop signals' wake pipe: an event that is set once a stop event came
// and was handled, for a wait on keys to wait on beside its own handle.
#pragma once

namespace ttt3d::frontend {

// The event's handle (a HANDLE); null while no catcher is up.
void* stopEvent();

} // namespace ttt3d::frontend
