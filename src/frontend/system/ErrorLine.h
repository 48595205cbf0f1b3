// The lines the program says on standard error of its own: each names the program first, so
// that it reads apart from what another program in the same pipeline says.
// The one way every front end, the system's primitives and the entry points say a failure.
// The Windows program started without a console shows what standard error took in its message
// box at the end (StandardFilesWindows.cpp): the box holds these same lines.
#pragma once

#include <string>
#include <string_view>

namespace ttt3d::frontend {

// `line` as standard error shows it: "ttt3d: ", the line, a line end.
std::string errorLine(std::string_view line);
// errorLine(line) written to standard error. False when the write fails, which leaves nowhere
// to say so: the caller goes on as it would have.
bool sayError(std::string_view line);

} // namespace ttt3d::frontend
