/*
 * Copies argv's pointers, not the texts, and appends a closing null.
 */
#include "main/private/ProgramArguments.h"

namespace ttt3d {

ProgramArguments::ProgramArguments(int argc, char** argv) {
    pointers_.assign(argv, argv + argc);
    pointers_.push_back(nullptr);
}

} // namespace ttt3d
