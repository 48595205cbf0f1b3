// The terminal front end: the machine shown in the terminal the program runs in, on
// real time; the text screen as coloured characters, the graphics screen as an image (the
// kitty graphics protocol, sixel) or as coloured block characters; the sound through the local
// sound device, or a beep as the terminal's bell.
#pragma once

#include "frontend/FrontEnd.h"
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

// Whether standard input and output are a terminal this front end can play on.
bool terminalAtHand();

// Runs the program in the terminal on standard input and output; returns the exit status.
// When they are no terminal it says so in one line on standard error and returns 1.
int runTerminal(const TerminalOptions& options, frontend::Program program);

} // namespace ttt3d::terminal
