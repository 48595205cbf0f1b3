// The page's side of the web front end: the functions that the page's script
// (page-library.js) gives the WebAssembly module. Times are milliseconds on the page's clock,
// performance.now().
#pragma once

#include <cstdint>

extern "C" {

double page_now();

// Suspends the program, with the browser running meanwhile, until the page's clock reaches
// `deadline` (may be infinite) or, with pageUntilKey in `flags`, a key arrives, whichever is
// first. pageScreenShown: the canvas shows the machine's screen as it is now.
void page_wait(double deadline, int flags);

// The next key typed, oldest first: 0..255 a character, or pageEnterKey, pageBackspaceKey;
// -1 when none is waiting. The page keeps the type-ahead.
int page_take_key();
// Non-zero once any key was pressed (a key the game reads or not) since page_forget_keys.
int page_any_key();
// Drops the waiting keys, requests and the pressed mark.
void page_forget_keys();
// The oldest request of the player (Escape, Ctrl+Q), which the call takes: pageSkipAhead,
// pageQuit, or 0 when none waits. Requests wake every wait, not only those for a key.
int page_take_request();
// Non-zero while a request waits to be taken.
int page_request_waiting();

// Shows `rgb` (three bytes a pixel, rows top first) as the canvas's pixels.
void page_present(const std::uint8_t* rgb, int width, int height);
// The input cursor, drawn over the canvas: the underline of cell `column`, `row` (from 0) of
// a `columns` x 25 grid, in colour 0xRRGGBB. `visible` 0 hides it; `restart` non-zero starts
// its blink anew (a key was read).
void page_cursor(int column, int row, int columns, std::uint32_t colour, int visible, int restart);

// The speaker: a square wave from `start` for `length` ms; nothing from `from` on.
void page_sound(double start, double length, int hertz);
void page_silence(double from);

// A moment at which the headless front end writes a dump (input awaited, a pause begins, the
// end), so that a test can tell which dump the canvas matches.
void page_dump_moment();
// The run is over: the page asks for a key to play again; and a new run begins.
void page_run_ended();
void page_run_begins();
}

namespace ttt3d::web {

inline constexpr int pageEnterKey = 256;
inline constexpr int pageBackspaceKey = 257;

enum PageWaitFlags { pageUntilKey = 1, pageScreenShown = 2 };

enum PageRequest { pageSkipAhead = 1, pageQuit = 2 };

} // namespace ttt3d::web
