#include "frontend/system/OutputFile.h"

#include "frontend/system/WideText.h"

namespace ttt3d::frontend {

std::FILE* openOutputFile(const std::string& path) {
    return _wfopen(wideText(path).c_str(), L"wbN");
}

} // namespace ttt3d::frontend
