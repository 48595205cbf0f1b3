// Which key presses the window keeps for itself, and which of them act again when held.
#include "frontend/window/private/FrontEndKeys.h"

#include <gtest/gtest.h>

namespace ttt3d::window {
namespace {

TEST(FrontEndKeys, TheWindowsOwnKeysAndTheGamesAreTold) {
    struct Case {
        SDL_Keycode key;
        std::uint16_t modifiers;
        FrontEndKey expected;
    };
    const Case cases[] = {
        {SDLK_F11, KMOD_NONE, FrontEndKey::fullscreen},
        {SDLK_RETURN, KMOD_LALT, FrontEndKey::fullscreen},
        {SDLK_KP_ENTER, KMOD_RALT, FrontEndKey::fullscreen},
        {SDLK_F12, KMOD_NONE, FrontEndKey::screenshot},
        {SDLK_F9, KMOD_NONE, FrontEndKey::nextMonitor},
        {SDLK_ESCAPE, KMOD_NONE, FrontEndKey::skipAhead},
        {SDLK_F2, KMOD_NONE, FrontEndKey::readout},
        {SDLK_q, KMOD_LCTRL, FrontEndKey::quit},
        {SDLK_q, KMOD_RCTRL | KMOD_LSHIFT, FrontEndKey::quit},
        // The game's: Enter alone, Q without Ctrl, letters and other function keys.
        {SDLK_RETURN, KMOD_NONE, FrontEndKey::none},
        {SDLK_q, KMOD_NONE, FrontEndKey::none},
        {SDLK_v, KMOD_LCTRL, FrontEndKey::none},
        {SDLK_F1, KMOD_NONE, FrontEndKey::none},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(frontEndKey(c.key, c.modifiers), c.expected) << SDL_GetKeyName(c.key);
    }
}

TEST(FrontEndKeys, OnlyQuittingActsAgainWhileHeld) {
    for (const FrontEndKey key :
         {FrontEndKey::fullscreen, FrontEndKey::screenshot, FrontEndKey::nextMonitor,
          FrontEndKey::skipAhead, FrontEndKey::readout}) {
        EXPECT_FALSE(actsWhenRepeated(key)) << static_cast<int>(key);
    }
    EXPECT_TRUE(actsWhenRepeated(FrontEndKey::quit));
}

} // namespace
} // namespace ttt3d::window
