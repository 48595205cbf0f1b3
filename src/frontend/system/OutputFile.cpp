#include "frontend/system/OutputFile.h"

namespace ttt3d::frontend {

std::FILE* openOutputFile(const std::string& path) {
    return std::fopen(path.c_str(), "wbe");
}

} // namespace ttt3d::frontend
