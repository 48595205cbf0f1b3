// The window's events as keys, requests and actions, fed as the window library would hand
// them over; no window is needed.
#include "frontend/window/private/WindowInput.h"

#include "frontend/keys/KeyBytes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace ttt3d::window {
namespace {

// Builds a key press as SDL would report it. Value-initialising the event zeroes every field not
// set here, so a case depends on nothing but the key, its modifiers and the repeat flag, which
// marks a press that comes from holding the key down.
SDL_Event keyDown(SDL_Keycode key, std::uint16_t modifiers = KMOD_NONE, bool repeat = false) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    event.key.keysym.mod = modifiers;
    event.key.repeat = repeat ? 1 : 0;
    return event;
}

SDL_Event text(const char* typed) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    // Copying at most one byte less than the array holds keeps its last byte at the zero set
    // above, so the text stays terminated even when it is cut.
    std::strncpy(event.text.text, typed, sizeof event.text.text - 1);
    return event;
}

SDL_Event windowEvent(std::uint8_t what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    return event;
}

// The keys in the keys-file format, with "#" for each key that the machine cannot type.
std::string typed(WindowInput& input) {
    // Popping empties the queue, so a second call returns "" unless more keys have arrived. A
    // typed "#" would look the same as an untypable key, so the cases avoid that character.
    std::string bytes;
    while (!input.keys().empty()) {
        const machine::Key key = input.keys().pop();
        bytes += key.kind == machine::KeyKind::untypable ? '#' : frontend::keyByte(key);
    }
    return bytes;
}

TEST(WindowInput, TextAndEnterAndBackspaceAreTypedAndTheWindowsOwnKeysAreNot) {
    WindowInput input;
    for (const SDL_Event& event :
         {text("a\x7f\xc3\xa9Z"), keyDown(SDLK_BACKSPACE), keyDown(SDLK_RETURN),
          keyDown(SDLK_KP_ENTER), keyDown(SDLK_RETURN, KMOD_LALT), keyDown(SDLK_ESCAPE),
          keyDown(SDLK_F2), keyDown(SDLK_F3)}) {
        input.take(event);
    }
    // The text gives a, # for the two bytes of é, and Z, while the 0x7f in it leaves nothing.
    // Backspace adds \b, and Return and keypad Enter add one \n each; Alt+Enter adds no third.
    EXPECT_EQ(typed(input), "a#Z\b\n\n");
    // Requests wait in a queue of their own, in the order of the presses: Escape, F2, F3.
    EXPECT_EQ(input.requests().take(), machine::Request::skipAhead);
    EXPECT_EQ(input.requests().take(), machine::Request::readout);
    EXPECT_EQ(input.requests().take(), machine::Request::hint);
    EXPECT_TRUE(input.requests().empty());
}

// Each character beyond ASCII is one key, whatever the length of its UTF-8.
TEST(WindowInput, EachCharacterBeyondAsciiIsOneKeyThatCannotBeTyped) {
    const struct {
        const char* text;
        const char* keys;
    } cases[] = {
        {"Zo\xc3\xab", "Zo#"},                      // ë
        {"\xc3\xa9\xc3\xbc", "##"},                 // é ü
        {"x\xe2\x82\xac\xf0\x9f\x98\x80y", "x##y"}, // € and an emoji
    };
    for (const auto& c : cases) {
        WindowInput input;
        input.take(text(c.text));
        EXPECT_EQ(typed(input), c.keys) << c.text;
        // The keys have been popped by now, so the press is remembered apart from the queue. For
        // "éü" it rests on untypable keys alone.
        EXPECT_TRUE(input.anyKeyPressed()) << c.text;
    }
}

TEST(WindowInput, EachEventAsksTheHostForItsAction) {
    struct Case {
        const char* what;
        SDL_Event event;
        WindowAction action;
    };
    // The held rows differ from those above them by the repeat flag alone: holding F11 or F12 must
    // not act again and again. Right Alt stands here, left Alt in the first test.
    const Case cases[] = {
        {"F11", keyDown(SDLK_F11), WindowAction::toggleFullscreen},
        {"F11 held", keyDown(SDLK_F11, KMOD_NONE, true), WindowAction::none},
        {"Alt+Enter", keyDown(SDLK_RETURN, KMOD_RALT), WindowAction::toggleFullscreen},
        {"F12", keyDown(SDLK_F12), WindowAction::saveScreen},
        {"F12 held", keyDown(SDLK_F12, KMOD_NONE, true), WindowAction::none},
        {"F9", keyDown(SDLK_F9), WindowAction::nextMonitor},
        {"uncovered", windowEvent(SDL_WINDOWEVENT_EXPOSED), WindowAction::redraw},
        {"resized", windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED), WindowAction::redraw},
        {"moved", windowEvent(SDL_WINDOWEVENT_MOVED), WindowAction::none},
        {"a letter", text("x"), WindowAction::none},
    };
    for (const Case& c : cases) {
        WindowInput input;
        EXPECT_EQ(input.take(c.event), c.action) << c.what;
        EXPECT_FALSE(input.closed()) << c.what;
    }
}

// Four presses give three requests: the repeated Escape is dropped, the repeated Ctrl+Q asks to
// quit again.
TEST(WindowInput, EscapeOnceAPressAndCtrlQAsLongAsItIsHeld) {
    WindowInput input;
    input.take(keyDown(SDLK_ESCAPE));
    input.take(keyDown(SDLK_ESCAPE, KMOD_NONE, true));
    input.take(keyDown(SDLK_q, KMOD_LCTRL));
    input.take(keyDown(SDLK_q, KMOD_LCTRL, true));
    EXPECT_EQ(input.requests().take(), machine::Request::skipAhead);
    EXPECT_EQ(input.requests().take(), machine::Request::quit);
    EXPECT_EQ(input.requests().take(), machine::Request::quit);
    EXPECT_TRUE(input.requests().empty());
    // Key-down events for Q leave no letter behind; letters arrive as text events.
    EXPECT_EQ(typed(input), "");
}

TEST(WindowInput, AnyKeyButAModifierCountsAsPressedAndEveryKeyWakesTheBlink) {
    WindowInput input;
    input.take(keyDown(SDLK_LSHIFT));
    EXPECT_FALSE(input.anyKeyPressed());
    EXPECT_TRUE(input.takeKeyWentDown());
    // Taking the flag clears it, so one press is reported once.
    EXPECT_FALSE(input.takeKeyWentDown());
    input.take(keyDown(SDLK_F1));
    EXPECT_TRUE(input.anyKeyPressed());
    input.take(text("k"));
    // Must drop both the remembered press of F1 and the k still queued, as the two checks below
    // show.
    input.forgetKeys();
    EXPECT_FALSE(input.anyKeyPressed());
    EXPECT_EQ(typed(input), "");
}

TEST(WindowInput, ClosingTheWindowOrQuittingTheLibraryClosesIt) {
    WindowInput closedWindow;
    closedWindow.take(windowEvent(SDL_WINDOWEVENT_CLOSE));
    EXPECT_TRUE(closedWindow.closed());
    // A fresh input, so that the close above cannot satisfy the check for quitting.
    WindowInput quit;
    SDL_Event event{};
    event.type = SDL_QUIT;
    quit.take(event);
    EXPECT_TRUE(quit.closed());
}

} // namespace
} // namespace ttt3d::window
