// ttt3d: 3-D tic-tac-toe on a 4x4x4 cube, in a window or headless.
#include "frontend/Pace.h"
#include "frontend/WriteFailures.h"
#include "frontend/headless/HeadlessFrontEnd.h"
#include "frontend/window/Monitor.h"
#include "game/GameSession.h"
#include "main/private/ProgramArguments.h"
#include "main/private/StandardFiles.h"
#include "main/private/WindowModule.h"

#include <CLI/CLI.hpp>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using ttt3d::window::monitorCount;
using ttt3d::window::monitorNames;

constexpr int usageStatus = 2;
constexpr int largestScale = 16;

// What the command line asks for: the front end, and the options of the run in it (a headless
// run takes the run options and leaves the window's).
struct CommandLine {
    bool headless = false;
    ttt3d::window::WindowOptions window;
};

// CLI11's own conversions take "nan", "inf" and hexadecimal, and its range check lets NaN
// through; this reads the plain decimal form only, so that every value either means what it
// says or is refused.
bool readDecimal(const std::string& text, double& value) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value, std::chars_format::fixed);
    return error == std::errc() && stop == end && std::isfinite(value);
}

CLI::Validator paceValue() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            if (!ttt3d::frontend::pauseCountFromPace(text)) {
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

std::vector<std::string> monitorChoices() {
    return {std::begin(monitorNames), std::end(monitorNames)};
}

// The colour monitor first, then the monochrome ones, in the order F9 steps through them.
std::string monitorHelp() {
    std::string text =
        "Show the screen as a " +
        std::string(monitorNames[static_cast<std::size_t>(ttt3d::window::Monitor::colour)]) +
        " monitor or a ";
    for (std::size_t i = 1; i < monitorCount; ++i) {
        if (i > 1) {
            text += i + 1 < monitorCount ? ", " : " or ";
        }
        text += monitorNames[i];
    }
    return text + " monochrome one (F9 steps through them); dumps stay in colour";
}

void describeProgram(CLI::App& app) {
    app.set_version_flag("--version", std::string("ttt3d ") + TTT3D_VERSION);
    app.footer("Keys in the window: Escape skips ahead to the next question (the pauses and the "
               "music; it is never typed), Ctrl+Q quits, F9 steps through the monitors, "
               "Alt+Enter or F11 toggles fullscreen, F12 saves the screen, Ctrl+V pastes.");
}

// In the order the help lists them.
void addOptions(CLI::App& app, CommandLine& line) {
    ttt3d::window::WindowOptions& window = line.window;
    ttt3d::frontend::RunOptions& run = window.run;
    app.add_flag("--headless", line.headless,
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
    // The check refuses every text that pauseCountFromPace refuses, before the value is taken.
    app.add_option_function<std::string>(
           "--pace",
           [&run](const std::string& text) {
               if (const auto pauseCount = ttt3d::frontend::pauseCountFromPace(text)) {
                   run.pauseCount = *pauseCount;
               }
           },
           "Length of one pause count in milliseconds (0 to 10)")
        ->type_name("MS")
        ->check(paceValue());
    app.add_option("--scale", window.scale, "First window size: N x 320 by N x 240")
        ->type_name("N")
        ->check(scaleValue());
    app.add_flag("--fullscreen", window.fullscreen, "Start in fullscreen");
    app.add_flag("--mute", window.mute, "Keep the music's timing but play no sound");
    app.add_option_function<std::string>(
           "--monitor",
           [&window](const std::string& name) {
               ttt3d::window::monitorByName(name, window.monitor);
           },
           monitorHelp())
        ->type_name("NAME")
        ->check(CLI::IsMember(monitorChoices()));
    app.add_option("--record", run.outputs.keysOut,
                   "Write every key typed to FILE, in the --keys format, for a replay")
        ->type_name("FILE");
}

// The help or the version on standard output: its status, or after one line on standard error
// writeFailedStatus when it could not be written in full.
int writeAnswer(CLI::App& app, const CLI::ParseError& call) {
    std::ostringstream text;
    const int status = app.exit(call, text, text);
    const std::string answer = text.str();
    if (std::fwrite(answer.data(), 1, answer.size(), stdout) != answer.size() ||
        std::fflush(stdout) != 0) {
        std::fprintf(stderr, "ttt3d: cannot write standard output: %s\n", std::strerror(errno));
        return ttt3d::frontend::writeFailedStatus;
    }
    return status;
}

// The exit status when the program ends at its command line: after the help or the version
// (0, or 4 when it could not be written), or after one line on standard error for a usage
// error (2); nothing when it goes on.
std::optional<int> parseCommandLine(CLI::App& app, int argc, char** argv) {
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return writeAnswer(app, e);
    } catch (const CLI::CallForVersion& e) {
        return writeAnswer(app, e);
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "ttt3d: %s (see ttt3d --help)\n", e.what());
        return usageStatus;
    }
    return std::nullopt;
}

void programMain(ttt3d::machine::Machine& machine) {
    ttt3d::runGame(machine);
}

int runFrontEnd(CommandLine& line) {
    ttt3d::frontend::RunOptions& run = line.window.run;
    if (line.headless) {
        if (run.outputs.transcript.empty()) {
            run.outputs.transcript = "-";
        }
        return ttt3d::headless::runHeadless(run, &programMain);
    }
    return ttt3d::runWindowModule(line.window, &programMain);
}

} // namespace

int main(int argc, char** argv) {
    if (!ttt3d::openClosedStandardFiles()) {
        return ttt3d::frontend::fileOpenStatus;
    }
    CLI::App app{"3-D tic-tac-toe: four boards of 4x4, 76 winning lines, X against the computer's "
                 "O.",
                 "ttt3d"};
    CommandLine line;
    describeProgram(app);
    addOptions(app, line);
    ttt3d::ProgramArguments arguments(argc, argv);
    if (const std::optional<int> status =
            parseCommandLine(app, arguments.count(), arguments.values())) {
        return *status;
    }
    return runFrontEnd(line);
}
