// The command line as UTF-8 text, whatever the system's own encoding of it.
#pragma once

#include <string>
#include <vector>

namespace ttt3d {

class ProgramArguments {
public:
    // main's arguments; on Windows they are read again from the wide command line, so that
    // a path in any script reaches the program whole.
    ProgramArguments(int argc, char** argv);
    int count() const { return static_cast<int>(pointers_.size()) - 1; }
    char** values() { return pointers_.data(); }
    // Empty when every argument is text; else why one is not (on Windows, UTF-16 that holds a
    // lone surrogate, which UTF-8 has no form for), for "ttt3d: WHY".
    const std::string& fault() const { return fault_; }

private:
    std::vector<std::string> texts_;
    std::string fault_;
    // Into texts_, with a final null as main's argv has.
    std::vector<char*> pointers_;
};

} // namespace ttt3d
