// ttt3d: 3-D tic-tac-toe on a 4x4x4 cube, in a window, in a terminal or headless.
#include "frontend/RunSetUp.h"
#include "frontend/headless/HeadlessFrontEnd.h"
#include "frontend/system/ErrorLine.h"
#include "frontend/terminal/TerminalFrontEnd.h"
#include "game/GameSession.h"
#include "machine/ExitStatus.h"
#include "main/private/CommandLine.h"
#include "main/private/ProgramArguments.h"
#include "main/private/Review.h"
#include "main/private/StandardFiles.h"
#include "main/private/TerminalStart.h"
#include "main/private/WindowModule.h"

#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

void programMain(ttt3d::machine::Machine& machine) {
    ttt3d::runGame(machine);
}

// Whether a window could open: an X or a Wayland display is named.
bool displayAtHand() {
    // A variable that is set but empty counts as unset: DISPLAY="" with WAYLAND_DISPLAY missing
    // gives false.
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x != nullptr && *x != '\0') || (wayland != nullptr && *wayland != '\0');
}

// The order of the tests decides: a review wins over every other choice, then headless, then the
// terminal, and the window takes what is left. An explicit terminal option therefore skips the
// dumb-terminal fallback, and a set display keeps both fallbacks from being tried.
int runFrontEnd(ttt3d::CommandLine& line) {
    ttt3d::frontend::RunOptions& run = line.window.run;
    if (!line.review.empty()) {
        run.keysFile = line.review;
        return ttt3d::runReview(run);
    }
    // Without a display, a dumb terminal (an editor's shell buffer) shows the transcript.
    if (line.headless || (!line.terminal && !displayAtHand() && ttt3d::dumbTerminalAtHand())) {
        // Standard output, unless another output takes it.
        if (run.outputs.transcript.empty() &&
            ttt3d::frontend::optionOnStandardOutput(run.outputs) == nullptr) {
            run.outputs.transcript = "-";
        }
        return ttt3d::headless::runHeadless(run, &programMain);
    }
    // With neither a display nor a usable terminal, control still falls through to the window
    // module, whose status becomes the program's.
    if (line.terminal || (!displayAtHand() && ttt3d::terminalAtHand())) {
        ttt3d::terminal::TerminalOptions terminal;
        terminal.run = run;
        terminal.graphics = line.graphics;
        terminal.sound =
            line.window.mute ? ttt3d::terminal::Sound::bell : ttt3d::terminal::Sound::speaker;
        return ttt3d::startTerminal(terminal, &programMain);
    }
    return ttt3d::runWindowModule(line.window, &programMain);
}

int runProgram(int argc, char** argv) {
    ttt3d::CommandLine line;
    line.window.title = ttt3d::gameTitle;
    // Lives until this function returns, so pointers into its texts stay valid through the whole
    // run.
    ttt3d::ProgramArguments arguments(argc, argv);
    if (!arguments.fault().empty()) {
        ttt3d::frontend::sayError(arguments.fault());
        return ttt3d::machine::usageStatus;
    }
    // A status here means the run ends now with it; an empty optional means line is filled in and
    // a front end should start.
    if (const std::optional<int> status =
            ttt3d::readCommandLine(arguments.count(), arguments.values(), line)) {
        return *status;
    }
    return runFrontEnd(line);
}

} // namespace

int main(int argc, char** argv) {
    // Must come before anything opens a file, which could otherwise be given a standard descriptor
    // that was closed.
    if (!ttt3d::openClosedStandardFiles()) {
        return ttt3d::machine::usageStatus;
    }
    return ttt3d::showFailureUnseen(runProgram(argc, argv));
}
