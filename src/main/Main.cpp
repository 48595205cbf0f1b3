// ttt3d: 3-D tic-tac-toe on a 4x4x4 cube, in a window or headless.
#include "frontend/headless/HeadlessFrontEnd.h"
#include "game/GameSession.h"
#include "main/private/WindowModule.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

constexpr int usageStatus = 2;
constexpr double slowestPaceMs = 10.0;
constexpr int largestScale = 16;

// CLI11's own conversions take "nan", "inf" and hexadecimal, and its range check lets NaN
// through; these read the plain decimal forms only, so that every value either means what it
// says or is refused.
bool readDecimal(const std::string& text, double& value) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value, std::chars_format::fixed);
    return error == std::errc() && stop == end && std::isfinite(value);
}

CLI::Validator paceValue() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            double ms = 0;
            if (!readDecimal(text, ms) || ms < 0 || ms > slowestPaceMs) {
                return text + " is not a number of milliseconds from 0 to 10";
            }
            return {};
        },
        "0..10");
}

CLI::Validator scaleValue() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            int n = 0;
            const char* end = text.data() + text.size();
            const auto [stop, error] = std::from_chars(text.data(), end, n);
            if (error == std::errc() && stop == end && n >= 1 && n <= largestScale) {
                return {};
            }
            double number = 0;
            if (readDecimal(text, number) && number >= 1 && number <= largestScale) {
                return text + " must be a whole number from 1 to 16";
            }
            return text + " is not a whole number from 1 to 16";
        },
        "1..16");
}

void programMain(ttt3d::machine::Machine& machine) {
    ttt3d::runGame(machine);
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"3-D tic-tac-toe: four boards of 4x4, 76 winning lines, X against the computer's "
                 "O.",
                 "ttt3d"};
    app.set_version_flag("--version", std::string("ttt3d ") + TTT3D_VERSION);
    app.footer("Keys in the window: Escape skips ahead to the next question (the pauses and the "
               "music; it is never typed), Ctrl+Q quits, F9 steps through the monitors, "
               "Alt+Enter or F11 toggles fullscreen, F12 saves the screen, Ctrl+V pastes.");

    bool headless = false;
    double paceMs = 1.0;
    ttt3d::window::WindowOptions window;
    ttt3d::frontend::RunOptions& run = window.run;

    app.add_flag("--headless", headless,
                 "Run without a window or sound device, on virtual time; text, dumps and "
                 "recording go to files");
    app.add_option("--keys", run.keysFile,
                   "Keystrokes to type, byte by byte (LF or CR is Enter, BS or DEL is "
                   "Backspace); headless default: standard input")
        ->type_name("FILE");
    app.add_option("--transcript", run.outputs.transcript,
                   "Write every text printed to FILE (- for standard output, the headless "
                   "default)")
        ->type_name("FILE");
    app.add_option("--dump-dir", run.outputs.dumpDir,
                   "Write the screen as DIR/0001.txt and .png at every input, pause and the end")
        ->type_name("DIR");
    app.add_option("--audio-out", run.outputs.audioOut,
                   "Record the speaker as 16-bit mono PCM at 44,100 Hz")
        ->type_name("FILE.wav");
    app.add_option("--pace", paceMs, "Length of one pause count in milliseconds (0 to 10)")
        ->type_name("MS")
        ->check(paceValue());
    app.add_option("--scale", window.scale, "First window size: N x 320 by N x 240")
        ->type_name("N")
        ->check(scaleValue());
    app.add_flag("--fullscreen", window.fullscreen, "Start in fullscreen");
    app.add_flag("--mute", window.mute, "Keep the music's timing but play no sound");
    std::string monitor = "colour";
    app.add_option("--monitor", monitor,
                   "Show the screen as a colour monitor or a green, amber or white monochrome "
                   "one (F9 steps through them); dumps stay in colour")
        ->type_name("NAME")
        ->check(CLI::IsMember({"colour", "green", "amber", "white"}));
    app.add_option("--record", run.outputs.keysOut,
                   "Write every key typed to FILE, in the --keys format, for a replay")
        ->type_name("FILE");

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "ttt3d: %s (see ttt3d --help)\n", e.what());
        return usageStatus;
    }

    run.pauseCount = static_cast<ttt3d::machine::Micros>(std::lround(paceMs * 1000.0));
    ttt3d::window::monitorByName(monitor, window.monitor);
    if (headless) {
        if (run.outputs.transcript.empty()) {
            run.outputs.transcript = "-";
        }
        return ttt3d::headless::runHeadless(run, &programMain);
    }
    return ttt3d::runWindowModule(window, &programMain);
}
