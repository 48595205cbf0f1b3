// Test support for the view: a machine on virtual time with a host that also remembers what
// the machine did at each pause and what it sent to the speaker, plus golden-image checks.
#pragma once

#include "frontend/files/OutputFiles.h"
#include "frontend/headless/private/HeadlessHost.h"
#include "machine/Machine.h"
#include "machine/MachineErrors.h"
#include "machine/ScreenState.h"
#include "machine/raster/Raster.h"
#include "support/ToneEvent.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ttt3d::viewtest {

struct PauseRecord {
    machine::Micros at;
    std::unique_ptr<machine::ScreenState> screen; // as it stood when the pause began
};

// Forwards everything to a HeadlessHost and records sounds and pauses on the way.
class ObservingHost final : public machine::Host {
public:
    explicit ObservingHost(headless::HeadlessHost& inner) : inner_(inner) {}

    void attach(const machine::ScreenState& screen) override {
        screen_ = &screen;
        inner_.attach(screen);
    }
    machine::Micros now() const override { return inner_.now(); }
    void waitUntil(machine::Micros deadline) override { inner_.waitUntil(deadline); }
    machine::Key readKey() override { return inner_.readKey(); }
    void sound(machine::Micros start, machine::Micros length, int hertz) override {
        sounds.push_back({start, length, hertz});
        inner_.sound(start, length, hertz);
    }
    void silence(machine::Micros from) override { inner_.silence(from); }
    void textWritten(std::string_view text) override { inner_.textWritten(text); }
    void textErased() override { inner_.textErased(); }
    void lineEnded() override { inner_.lineEnded(); }
    void inputBegins(machine::InputKind kind) override { inner_.inputBegins(kind); }
    void inputEnds() override { inner_.inputEnds(); }
    void programEnding(int status) override { inner_.programEnding(status); }
    // The views never hand over; should one try, the folder a test runs in must not matter.
    int startProgram(std::string_view) override { return machine::fileNotFound; }
    void pauseBegins() override {
        pauses.push_back({inner_.now(), std::make_unique<machine::ScreenState>(*screen_)});
        inner_.pauseBegins();
    }

    std::vector<test::ToneEvent> sounds;
    std::vector<PauseRecord> pauses;

private:
    headless::HeadlessHost& inner_;
    const machine::ScreenState* screen_ = nullptr;
};

// No keys, and an OutputFiles that records only what a test opens on it.
struct ViewRig {
    ViewRig() {
        machine.graphics.setGraphicsMode();
        machine.console.hideKeyLine();
        machine.console.clearScreen();
    }

    frontend::StringKeyBytes keys{""};
    frontend::OutputFiles outputs;
    headless::HeadlessHost headlessHost{keys, outputs};
    ObservingHost host{headlessHost};
    machine::Machine machine{host};
};

inline int pixelAt(const machine::ScreenState& screen, int x, int y) {
    return raster::pixel(screen.canvas, x, y);
}

// The text printed in the cells of graphics text row `row` from `column` on (both from 1).
inline std::string gridText(const machine::ScreenState& screen, int row, int column, int length) {
    const auto at = static_cast<std::size_t>((row - 1) * machine::gridColumns + (column - 1));
    return std::string(screen.gridCharacters.data() + at, static_cast<std::size_t>(length));
}

// Compares the rendered screen with tests/view/golden/NAME.png, leaving it as NAME-ACTUAL.png
// in the build tree (TTT3D_GOLDEN_ACTUAL) on a mismatch, as test::expectMatchesGolden says.
void expectMatchesGolden(const machine::ScreenState& screen, std::string_view name);

} // namespace ttt3d::viewtest
