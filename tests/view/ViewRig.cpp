#include "ViewRig.h"

#include "machine/ScreenImage.h"
#include "support/GoldenCheck.h"

namespace ttt3d::viewtest {

void expectMatchesGolden(const machine::ScreenState& screen, std::string_view name) {
    machine::RgbImage picture;
    machine::renderScreen(screen, picture);
    // The kept images are sources; what a run renders belongs to the build.
    test::expectMatchesGolden(picture, {TTT3D_TEST_DATA "/view/golden", TTT3D_GOLDEN_ACTUAL}, name);
}

} // namespace ttt3d::viewtest
