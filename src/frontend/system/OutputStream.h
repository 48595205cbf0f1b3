// The streams the run's files are written through (the C library's buffered files), standard
// error among them, as the system takes their bytes and tells their failures.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace ttt3d::frontend {

// The process's standard output itself, which stays open for as long as the process lasts.
std::FILE* standardOutputStream();

// Each false when the system refused, lastError() (PipeSignal.h) then telling why.
// All of `bytes` into the stream's buffer, and through it to the file as the buffer fills.
bool writeBytes(std::FILE* file, std::string_view bytes);
// What the buffer holds, to the file.
bool flushStream(std::FILE* file);
// The buffer flushed and the file closed; the stream is gone even when this is false.
bool closeStream(std::FILE* file);

// `text` on standard error as it stands, at once; false when it could not be written whole.
bool writeStandardError(std::string_view text);

// The system's words for an errno value, as in "cannot write FILE: WORDS".
std::string errorText(int errnoValue);
// No failure noted, for a call that may fail without telling why (lastError() then says EIO).
void clearLastError();

} // namespace ttt3d::frontend
