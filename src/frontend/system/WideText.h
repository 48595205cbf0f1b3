// The Windows front ends' text at the system's edge: UTF-8 inside the program, UTF-16 in the
// wide-character calls, and the system's error messages as UTF-8 lines.
#pragma once

#include <string>
#include <string_view>

namespace ttt3d::frontend {

// The UTF-16 form of UTF-8 text; bytes that are not UTF-8 become U+FFFD, so that such a path
// names no file rather than another one.
std::wstring wideText(std::string_view text);
// The UTF-8 form of UTF-16 text; a lone surrogate becomes U+FFFD.
std::string narrowText(std::wstring_view text);
// Whether `text` has a UTF-8 form, which a lone surrogate has not; `narrow` is the form, or
// narrowText's where there is none.
bool exactNarrowText(std::wstring_view text, std::string& narrow);
// The system's message for an error code of GetLastError, on one line without a final stop.
std::string systemErrorText(unsigned long code);

} // namespace ttt3d::frontend
