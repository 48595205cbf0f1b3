// The terminal front end: the machine shown in the terminal the program runs in, on
// real time; the text screen as coloured characters, the graphics screen as an image (the
// kitty graphics protocol, sixel) or as coloured block characters; the sound through the local
// sound device, or a beep as the terminal's bell. The program opens the front end as a module
// only when it plays in the terminal, so that no other run maps libchafa and GLib;
// terminalEntryName is the symbol it looks up there.
#pragma once

#include "frontend/Run.h"
#include "frontend/SoundDevice.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace ttt3d::terminal {

// How the graphics screen is drawn; automatic asks the terminal what it shows.
enum class Graphics { automatic, kitty, sixel, symbols };
inline constexpr std::array<std::string_view, 4> graphicsNames = {"auto", "kitty", "sixel",
                                                                  "symbols"};
// False when the name is none of graphicsNames.
inline bool graphicsByName(std::string_view name, Graphics& graphics) {
    for (std::size_t i = 0; i < graphicsNames.size(); ++i) {
        if (graphicsNames[i] == name) {
            graphics = static_cast<Graphics>(i);
            return true;
        }
    }
    return false;
}

// speaker: the tones sound through the sound device when the terminal is local (neither
// SSH_CONNECTION nor SSH_TTY is set) and a device opens; otherwise, and with bell, a beep
// rings the terminal's bell and the music keeps its timing in silence.
enum class Sound { speaker, bell };

struct TerminalOptions {
    frontend::RunOptions run; // keysFile: keys fed to each input as if typed, then the terminal
    Graphics graphics = Graphics::automatic;
    Sound sound = Sound::speaker;
    // Where the speaker comes from; null: the bell alone.
    frontend::SoundDeviceOpener openSpeaker = nullptr;
};

// Whether the program runs where its player sits: not in a session over SSH.
bool playerIsLocal();

// Runs the program in the terminal on standard input and output; returns the exit status.
// When they are no terminal it says so in one line on standard error and returns
// machine::noScreenStatus.
int runTerminal(const TerminalOptions& options, frontend::Program program);

// runTerminal under a name the module exports unmangled. The module calls back into the
// program that opened it for the machine, so the two are built from the same sources.
extern "C" int ttt3dRunTerminal(const TerminalOptions* options, frontend::Program program);
using TerminalEntry = decltype(&ttt3dRunTerminal);
inline constexpr const char* terminalEntryName = "ttt3dRunTerminal";

} // namespace ttt3d::terminal
