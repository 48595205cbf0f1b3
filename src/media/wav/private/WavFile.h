// The recording's file on the system, for WavWriter: what it does beside the C stream.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace ttt3d::wav {

// The file at `path`, made or emptied, for binary writing; null with errno set.
std::FILE* openForWriting(const std::string& path);
// A pipe or socket: what is written is gone, and the header cannot be gone back to.
bool cannotSeek(std::FILE* file);
// The stream's file cut to `size` bytes (the stream flushed first).
bool cutFile(std::FILE* file, std::int64_t size);

// The stream's file descriptor, for a repair while the stream stays open.
int descriptorOf(std::FILE* file);

// A second way to the stream's file that outlasts its close, for a repair after it; -1 when
// there is none.
int keepFile(std::FILE* file);
// These three are async-signal-safe on POSIX: a handler of a signal that kills the process may
// call them.
// The size of a kept regular file; -1 for anything else.
std::int64_t keptSize(int kept);
bool cutKept(int kept, std::int64_t size);
bool writeKeptAtStart(int kept, const std::uint8_t* bytes, std::size_t count);
void closeKept(int kept);

} // namespace ttt3d::wav
