// The one door between the machine and the outside world.
//
// A front end (headless, the window, the terminal, the web page) implements Host: it owns
// time, the keyboard, the speaker and whatever shows the screen. The in-memory machine calls
// it and nothing else; the machine never reads a real clock or device itself, so the same game
// runs on virtual time in tests and on real time in a window, a terminal or a browser.
#pragma once

#include "machine/ExitStatus.h"

#include <cstdint>
#include <string_view>

namespace ttt3d::machine {

// Microseconds on the host's clock, counted from the program's start.
using Micros = std::int64_t;

// What the player can ask of the program besides typing. A front end sets keys of its own
// apart for these (Escape, Ctrl+Q, F2); such keys never reach readKey and never go into a line.
enum class Request {
    none,
    // Ends the wait under way at once, and every pause, note and beep after it until the
    // program next asks for input; the music stops. Made while input is asked for, it does
    // nothing.
    skipAhead,
    // Ends the program at once with status 0, as closing the window does: no last words are
    // waited for, and the front end makes its files complete as at any other end.
    quit,
    // Asks the program to say, in lines for the transcript alone (Host::readoutWritten), what
    // its screen shows at a glance; it changes nothing else, and every wait of the program still
    // lasts to its end. Taken at any time: in a wait, or while input is asked for.
    readout,
    // Asks the program for a hint, answered as a readout is (Host::readoutWritten), and taken
    // as it is.
    hint,
};

// `untypable`: a key that makes a character the machine's keyboard has none for (é, ü); the
// line editor refuses it with the beep of a full line. `request` is no key: readKey returned
// early because a request waits to be taken, or the key itself asks for one (a byte of the
// keys, as keyFromByte reads it).
enum class KeyKind { character, enter, backspace, untypable, request };

// What a line of input asks for, for a front end that offers a keyboard to suit it (a phone's
// digits): any text, or a number typed in digits.
enum class InputKind { text, number };

struct Key {
    KeyKind kind = KeyKind::enter;
    char character = 0; // printable (machine/Printable.h) when kind is character
    // When kind is request: the request the key itself makes, which comes with the key and
    // waits nowhere else; none when it waits to be taken with takeRequest.
    Request request = Request::none;
};

// Thrown to leave the program, whichever way it ends: it carries the exit status up to the
// front end's top level, past a game loop that never returns by itself.
struct ProgramEnd {
    int status = 0;
    // Non-zero when a machine error found no handler to take it: the front end says so in
    // one line on standard error.
    int unhandledError = 0;
};

struct ScreenState;

class Host {
public:
    virtual ~Host() = default;

    // The screen the machine draws on. Called once, before any other call; the state lives as
    // long as the machine and a front end may show it at any time it is called.
    virtual void attach(const ScreenState& screen) = 0;

    // Clock. now() never goes backwards.
    virtual Micros now() const = 0;
    // Returns once now() >= deadline; a deadline in the past returns at once. Returns sooner,
    // at once, while a request waits to be taken (one made before the call too). A window
    // keeps drawing and handling its events meanwhile. May end the program (throws
    // ProgramEnd) when the user closes the window or the process is told to stop.
    virtual void waitUntil(Micros deadline) = 0;

    // Keyboard: the next key typed, oldest first, waiting on the clock until there is one.
    // Keys typed earlier wait in a buffer. While a request waits to be taken it returns at
    // once a Key of kind `request` instead, and the typed keys stay in the buffer. A key that
    // itself asks for a request (Key::request) comes in its turn among the keys. Does not
    // return when no key can come any more: it ends the program.
    virtual Key readKey() = 0;

    // The oldest request not yet taken, which the call takes; none when there is none. The
    // machine takes requests after every waitUntil and whenever readKey returns `request`,
    // so a front end only has to queue them where its keys arrive and end its waits.
    virtual Request takeRequest() { return Request::none; }

    // Speaker: a square-wave tone of `hertz` sounding from `start` for `length`. Calls come in
    // order of start, and a tone starts no earlier than the previous one ended.
    virtual void sound(Micros start, Micros length, int hertz) = 0;
    // Speaker: the machine's beep, a tone as sound() takes one (which the default gives it
    // to), told apart from the music for a front end that shows a beep another way.
    virtual void beep(Micros start, Micros length, int hertz) { sound(start, length, hertz); }
    // Speaker: nothing scheduled from `from` on may sound.
    virtual void silence(Micros from) = 0;

    // Starts the program file `fileName` of the current folder in place of this program (no
    // shell, no search of PATH). The front end checks that the file can be started, makes its
    // files complete, releases window and sound, and hands the process over; nothing comes
    // back then. When the start fails it takes back what the error trap needs to show its
    // advice and returns the machine error number (never 0; MachineErrors.h). A front end
    // that cannot start programs returns the number at once.
    virtual int startProgram(std::string_view fileName) = 0;

    // What the machine tells its front end as it goes; the defaults ignore it.
    // Text as it is printed (prompts and echo included), outside any line end.
    virtual void textWritten(std::string_view /*text*/) {}
    // The last typed character was taken back with Backspace.
    virtual void textErased() {}
    // The printed line is over: a line end, a locate, a clearScreen or a change of mode.
    virtual void lineEnded() {}
    // The answer to a readout request, for the transcript alone and never on the screen: whole
    // lines, each ended by '\n'. They stand by themselves, whatever printed line is open.
    virtual void readoutWritten(std::string_view /*lines*/) {}
    // The machine begins to wait for a line of input of that kind, and has its line.
    virtual void inputBegins(InputKind /*kind*/) {}
    virtual void inputEnds() {}
    // The machine begins a pause.
    virtual void pauseBegins() {}
    // The program is about to end through Machine::endProgram with this status: the last
    // moment the screen shows what the program left on it. Files are to be made complete here.
    virtual void programEnding(int /*status*/) {}
};

} // namespace ttt3d::machine
