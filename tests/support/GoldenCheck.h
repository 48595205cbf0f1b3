// Comparing a picture with the golden image kept for it in the sources, and leaving what a run
// showed in the build tree when the two differ.
#pragma once

#include "machine/RgbImage.h"

#include <string>
#include <string_view>

namespace ttt3d::test {

// Where a suite keeps its golden images (a folder of the sources, with a README.md on how to
// accept one) and where a run leaves what it showed (a folder of the build tree).
struct GoldenFolders {
    std::string kept;
    std::string actual;
};

// Compares the picture with KEPT/NAME.png. On a mismatch, or when there is no such image, the
// check fails, naming both files (and for a picture of the golden's size, how many pixels
// differ and the first of them), and writes the picture as ACTUAL/NAME-ACTUAL.png, never into
// the sources: a new golden is kept only when someone has looked at it and copied it there. A
// match removes an ACTUAL/NAME-ACTUAL.png left by an earlier run.
void expectMatchesGolden(const machine::RgbImage& picture, const GoldenFolders& folders,
                         std::string_view name);

} // namespace ttt3d::test
