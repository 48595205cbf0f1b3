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

// The speaker: a square wave from `start` for `length` ms; nothing from `from` on.
void page_sound(double start, double length, int hertz);
void page_silence(double from);

// A moment at which the headless front end writes a dump (input awaited, a pause begins, the
// end), so that a test can tell which dump the canvas matches.
void page_dump_moment();
// The run is over: the page asks for a key to play again; and a new run begins.
void page_run_ended();
void page_run_begins();

// What the page's script needs of the program's constants, given once by ttt3d_page_set_up:
// the codes page_take_key gives Enter, Backspace and an untypable key, the codes of
// page_take_request, and how many keys wait, typed and pasted.
void page_constants(int enterKey, int backspaceKey, int untypableKey, int skipAheadRequest,
                    int quitRequest, int readoutRequest, int hintRequest, int typeAheadKeys,
                    int pastedKeys);

// Called by the page's script, once the module is ready and before the program runs.
// Hands the page its constants through page_constants.
void ttt3d_page_set_up();
// Where the picture of `nativeWidth` x `nativeHeight` stands in a drawable of the given size
// and how it is enlarged (frontend::layoutPicture): six ints, x, y, width, height, factorX,
// factorY, valid until the next call.
const int* ttt3d_page_layout(int drawableWidth, int drawableHeight, int nativeWidth,
                             int nativeHeight);
}

namespace ttt3d::web {

inline constexpr int pageEnterKey = 256;
inline constexpr int pageBackspaceKey = 257;
inline constexpr int pageUntypableKey = 258;

enum PageRequest { pageSkipAhead = 1, pageQuit = 2, pageReadout = 3, pageHint = 4 };

} // namespace ttt3d::web
