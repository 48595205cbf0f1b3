// The page's side of the web front end: the functions that the page's script
// (page-library.js) gives the WebAssembly module, and the two the module gives the script.
// Times are milliseconds on the page's clock, performance.now().
#pragma once

#include <cstdint>

extern "C" {

double page_now();

// Offers the player the start (a key or a click, after which browsers allow sound) and
// suspends the program, with the browser running meanwhile, until it is taken.
void page_await_start();

// Suspends the program, with the browser running meanwhile, until the page's clock reaches
// `deadline` (may be infinite) or, when `untilKey` is non-zero, a key arrives, whichever is
// first. `screenShown` non-zero: the canvas shows the machine's screen as it is now.
void page_wait(double deadline, int untilKey, int screenShown);

// The next key typed, oldest first: 32..126 a character, or pageEnterKey, pageBackspaceKey,
// pageUntypableKey (a character beyond ASCII); -1 when none is waiting. The page keeps the
// type-ahead.
int page_take_key();
// Non-zero once any key was pressed (a key the game reads or not) since page_forget_keys.
int page_any_key();
// Drops the waiting keys, requests and the pressed mark.
void page_forget_keys();
// The oldest request of the player (Escape, Ctrl+Q, F2, F3), which the call takes:
// pageSkipAhead, pageQuit, pageReadout, pageHint, or 0 when none waits. Requests wake every
// wait, not only those for a key.
int page_take_request();
// Non-zero while a request waits to be taken.
int page_request_waiting();

// Shows `rgb` (three bytes a pixel, rows top first) as the canvas's pixels.
void page_present(const std::uint8_t* rgb, int width, int height);
// The input cursor, drawn over the canvas: the rectangle `x`, `y`, `width`, `height` of the
// native picture (the pixels of the last page_present), in colour 0xRRGGBB. `visible` 0
// hides it; `lit` 0 shows it dark, a step of its blink.
void page_cursor(int x, int y, int width, int height, std::uint32_t colour, int visible, int lit);

// The speaker: a square wave from `start` for `length` ms; nothing from `from` on. Tones asked
// for while the page's audio is yet to open wait in the program (frontend::ToneHold) and come
// with ttt3d_page_audio_opened.
void page_sound(double start, double length, int hertz);
void page_silence(double from);
// Non-zero while the page's audio is yet to open: from the player's start until the page has
// painted its first frame and made its audio context.
int page_audio_coming();

// The program begins to wait for a line of input: `number` non-zero for one typed in digits
// (machine::InputKind::number), zero for any text, so that a phone shows a keyboard to suit it.
void page_input_asked(int number);

// A moment at which the headless front end writes a dump (input awaited, a pause begins, the
// end), so that a test can tell which dump the canvas matches.
void page_dump_moment();
// The run is over: the page asks for a key to play again; and a new run begins.
void page_run_ended();
void page_run_begins();

// What the page's script needs of the program's constants, given once by ttt3d_page_set_up:
// the codes page_take_key gives Enter and Backspace, the codes of page_take_request, how many
// keys wait, typed and pasted, and the size of the room for text (ttt3d_page_text).
void page_constants(int enterKey, int backspaceKey, int skipAheadRequest, int quitRequest,
                    int readoutRequest, int hintRequest, int typeAheadKeys, int pastedKeys,
                    int textBytes);

// Called by the page's script, once the module is ready and before the program runs.
// Hands the page its constants through page_constants.
void ttt3d_page_set_up();
// Where the picture of `nativeWidth` x `nativeHeight` stands in a drawable of the given size
// and how it is enlarged (frontend::layoutPicture): six ints, x, y, width, height, factorX,
// factorY, valid until the next call.
const int* ttt3d_page_layout(int drawableWidth, int drawableHeight, int nativeWidth,
                             int nativeHeight);

// The page's audio has opened (`opened` non-zero) or cannot: the tones held for it meanwhile, to
// be played as late as the first of them has to be. A count, then that many tones as three
// doubles each, start and length in ms and hertz, oldest first; valid until the next call.
const double* ttt3d_page_audio_opened(int opened);
// The player muted the page or let it sound again: the tones held so far are not to sound.
void ttt3d_page_mute_changed();

// The room of pageTextBytes bytes into which the page's script writes text, UTF-8 without its
// end, for the two calls below, which read its first `length` bytes. A text too long for the
// room comes in pieces, none of which splits a character.
std::uint8_t* ttt3d_page_text();
// The keys that typing the text on a keyboard gives (frontend::typedKey): a count, then that
// many key codes as page_take_key gives them; valid until the next call.
const int* ttt3d_page_typed(int length);
// The same for pasting it (frontend::PastedText). `continues` non-zero: the text goes on from
// the piece of the previous call, as the next piece of one paste.
const int* ttt3d_page_pasted(int length, int continues);
}

namespace ttt3d::web {

inline constexpr int pageEnterKey = 256;
inline constexpr int pageBackspaceKey = 257;
inline constexpr int pageUntypableKey = 258;

inline constexpr int pageTextBytes = 4096;

enum PageRequest { pageSkipAhead = 1, pageQuit = 2, pageReadout = 3, pageHint = 4 };

} // namespace ttt3d::web
