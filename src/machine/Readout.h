// The program's answer to the player's readout request: lines for the transcript alone.
#pragma once

#include "machine/Host.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace ttt3d::machine {

class Readout;

// Says the readout through Readout::say, a line a call. It runs inside a wait of the machine
// or a read of a key, so it must not print, draw, sound, wait or read keys itself.
using ReadoutHandler = void (*)(void* context, Readout& readout);

// Room for the lines of one answer, their line ends included; what goes past it is cut off.
inline constexpr std::size_t readoutRoom = 4096;

class Readout {
public:
    explicit Readout(Host& host) : host_(host) {}
    Readout(const Readout&) = delete;
    Readout& operator=(const Readout&) = delete;

    // Replaces any handler installed before; null removes it, and a request then says nothing.
    void install(ReadoutHandler handler, void* context) {
        handler_ = handler;
        context_ = context;
    }
    // The player asked (Request::readout): the handler says its lines, and the host gets them
    // all at once (Host::readoutWritten).
    void answer();
    // One whole line of the answer, without its line end.
    void say(std::string_view line);

private:
    void append(std::string_view text);

    Host& host_;
    ReadoutHandler handler_ = nullptr;
    void* context_ = nullptr;
    std::array<char, readoutRoom> lines_{};
    std::size_t length_ = 0;
};

} // namespace ttt3d::machine
