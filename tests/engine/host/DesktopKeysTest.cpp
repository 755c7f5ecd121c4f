#include "engine/host/DesktopKeys.h"

#include <gtest/gtest.h>

using namespace wp;

TEST(DesktopKeysTest, EachKeyDoesWhatADesktopPlayerExpects) {
    struct Case {
        SDL_Keycode key;
        Uint16 mod;
        bool repeat, fullscreen, editing;
        KeyAction want;
    };
    const Case cases[] = {
        {SDLK_F11, KMOD_NONE, false, false, false, KeyAction::ToggleFullscreen},
        {SDLK_F11, KMOD_NONE, false, true, false, KeyAction::ToggleFullscreen},
        {SDLK_ESCAPE, KMOD_NONE, false, true, false, KeyAction::LeaveFullscreen},
        {SDLK_ESCAPE, KMOD_NONE, false, false, false, KeyAction::Back},
        {SDLK_ESCAPE, KMOD_NONE, false, false, true, KeyAction::Back},
        {SDLK_AC_BACK, KMOD_NONE, false, false, false, KeyAction::Back},
        {SDLK_q, KMOD_LCTRL, false, false, false, KeyAction::Quit},
        {SDLK_q, KMOD_RCTRL, false, true, true, KeyAction::Quit},
        {SDLK_q, KMOD_NONE, false, false, false, KeyAction::None},
        {SDLK_BACKSPACE, KMOD_NONE, false, false, true, KeyAction::Erase},
        {SDLK_BACKSPACE, KMOD_NONE, true, false, true, KeyAction::Erase},
        {SDLK_BACKSPACE, KMOD_NONE, false, false, false, KeyAction::None},
        {SDLK_RETURN, KMOD_NONE, false, false, true, KeyAction::EndEdit},
        {SDLK_KP_ENTER, KMOD_NONE, false, false, true, KeyAction::EndEdit},
        {SDLK_RETURN, KMOD_NONE, false, false, false, KeyAction::None},
        // A held Escape goes back one screen, not one screen per repeat; a held F11 does
        // not flicker.
        {SDLK_ESCAPE, KMOD_NONE, true, false, false, KeyAction::None},
        {SDLK_F11, KMOD_NONE, true, false, false, KeyAction::None},
        {SDLK_q, KMOD_LCTRL, true, false, false, KeyAction::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DesktopKeys::action(c.key, c.mod, c.repeat, c.fullscreen, c.editing), c.want)
            << SDL_GetKeyName(c.key) << " mod=" << c.mod << " repeat=" << c.repeat
            << " fullscreen=" << c.fullscreen << " editing=" << c.editing;
}
