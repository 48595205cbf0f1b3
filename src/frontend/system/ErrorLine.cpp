/*
 * Builds the whole prefixed line first, then writes it with one call and passes that call's result
 * on.
 */
#include "frontend/system/ErrorLine.h"

#include "frontend/system/OutputStream.h"

namespace ttt3d::frontend {

std::string errorLine(std::string_view line) {
    std::string said = "ttt3d: ";
    said.append(line).append("\n");
    return said;
}

bool sayError(std::string_view line) {
    return writeStandardError(errorLine(line));
}

} // namespace ttt3d::frontend
