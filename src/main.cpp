// ttt3d: 3-D tic-tac-toe on a 4x4x4 cube, in a window or headless.
#include "game/GameSession.h"
#include "platform/headless/HeadlessFrontEnd.h"
#include "platform/window/WindowFrontEnd.h"

#include <CLI/CLI.hpp>

#include <cmath>
#include <cstdio>

namespace {

constexpr int usageStatus = 2;

void programMain(ttt3d::Machine& machine) {
    ttt3d::runGame(machine);
}

} // namespace

// Parses the command line, then hands the run to one front end, whose return value becomes the
// exit status. Help, version and usage errors end the program before either front end starts.
int main(int argc, char** argv) {
    CLI::App app{"3-D tic-tac-toe: four boards of 4x4, 76 winning lines, X against the computer's "
                 "O.",
                 "ttt3d"};
    app.set_version_flag("--version", std::string("ttt3d ") + TTT3D_VERSION);

    bool headless = false;
    // Reaches run.pauseCount after parsing, also when --pace is not given, so this 1.0 is the
    // default that counts.
    double paceMs = 1.0;
    ttt3d::WindowOptions window;
    // An alias into window, not a copy: the options bound to run fill the same struct that
    // runWindow receives, while runHeadless is given this part alone.
    ttt3d::RunOptions& run = window.run;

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
        ->check(CLI::Range(0.0, 10.0));
    app.add_option("--scale", window.scale, "First window size: N x 320 by N x 240")
        ->type_name("N")
        ->check(CLI::Range(1, 16));
    app.add_flag("--fullscreen", window.fullscreen, "Start in fullscreen");
    app.add_flag("--mute", window.mute, "Keep the music's timing but play no sound");
    app.add_option("--record", window.recordFile,
                   "Write every key typed to FILE, in the --keys format, for a replay")
        ->type_name("FILE");

    // Requests for help and version arrive as exceptions derived from ParseError, so their
    // handlers must stand before the general one; otherwise --help would end as a usage error with
    // status 2.
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr,
                     "ttt3d: %s\nusage: ttt3d [--headless] [--keys FILE] "
                     "[--transcript FILE] [--dump-dir DIR] [--audio-out FILE.wav] "
                     "[--pace MS] [--scale N] [--fullscreen] [--mute] [--record FILE] "
                     "(see --help)\n",
                     e.what());
        return usageStatus;
    }

    // Rounded, not truncated, because the product can fall just short of a whole number: 1.005 *
    // 1000.0 comes out slightly below 1005 and would truncate to 1004.
    run.pauseCount = static_cast<ttt3d::Micros>(std::lround(paceMs * 1000.0));
    if (headless) {
        // An empty name becomes "-", standard output; a file given with --transcript stays. Scale,
        // fullscreen, mute and recordFile lie outside run, so they do not reach the headless run.
        if (run.outputs.transcript.empty()) {
            run.outputs.transcript = "-";
        }
        return ttt3d::runHeadless(run, &programMain);
    }
    return ttt3d::runWindow(window, &programMain);
}
