// The files a run reads (its keys) as the system opens them, and what kind of file each is.
#pragma once

#include <cstdio>
#include <string>

namespace ttt3d::frontend {

// A regular file or a pipe holds bytes to read. A terminal (on Windows any character device:
// a console, or NUL) is a player typing, the null device none; any other kind (a folder, a
// device) would read as nothing or as endless bytes.
enum class ReadKind { fileOrPipe, terminal, nullDevice, other };

// What the system calls a terminal, in a refusal: "terminal", or "console" on Windows.
extern const char* const terminalWord;

// Opens the file to read it in binary, kept from any program started in this one's place:
// the file, and its kind in `kind`; null, with the system's reason in `error`, when it cannot.
std::FILE* openToRead(const std::string& path, ReadKind& kind, std::string& error);
// The kind of standard input; false, with the system's reason in `error`, when it cannot tell.
bool standardInputKind(ReadKind& kind, std::string& error);
// The process's standard input, as a file to read; never closed.
std::FILE* standardInputFile();
// Closes a file that openToRead gave. On Windows a pipe or a console, which may still be in
// its reader's read that a close would wait for, stays open until the process ends.
void closeReadFile(std::FILE* file);

} // namespace ttt3d::frontend
