// The process's environment, as the speaker sets a variable for the sound server's streams.
#pragma once

namespace ttt3d::frontend {

// Sets `name` to `value` unless it is set; true when this set it.
bool setEnvironment(const char* name, const char* value);
void unsetEnvironment(const char* name);

} // namespace ttt3d::frontend
