/*
 * Puts tables of key presses through DesktopKeys::action and compares the KeyAction that comes
 * back. The whole situation travels in the arguments, with no setup between calls, so rows can be
 * added or moved freely. One table covers ordinary play and text editing, the other the scanning
 * mode.
 */
#include "engine/host/DesktopKeys.h"

#include <gtest/gtest.h>

using namespace wp;

TEST(DesktopKeysTest, EachKeyDoesWhatADesktopPlayerExpects) {
    struct Case {
        SDL_Keycode key;
        Uint16 mod;
        // Three flags of the same type stand side by side in the order action takes them, so a
        // swapped pair in a row would still compile.
        bool repeat, fullscreen, editing;
        KeyAction want;
    };
    // Rows that differ in one field show what decides the result. Escape leaves fullscreen if it
    // is on and otherwise goes back, even while editing. Backspace erases only while editing and
    // is the one key here that still acts on a repeat. Return ends an edit in a text field and
    // touches outside one.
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
        // Out of a text field the keys move the focus and touch what it is on.
        {SDLK_RETURN, KMOD_NONE, false, false, false, KeyAction::Touch},
        {SDLK_SPACE, KMOD_NONE, false, false, false, KeyAction::Touch},
        {SDLK_LEFT, KMOD_NONE, false, false, false, KeyAction::FocusLeft},
        {SDLK_RIGHT, KMOD_NONE, false, false, true, KeyAction::FocusRight},
        {SDLK_UP, KMOD_NONE, false, false, false, KeyAction::FocusUp},
        {SDLK_DOWN, KMOD_NONE, false, false, false, KeyAction::FocusDown},
        {SDLK_TAB, KMOD_NONE, false, false, false, KeyAction::FocusNext},
        {SDLK_TAB, KMOD_LSHIFT, false, false, false, KeyAction::FocusPrevious},
        {SDLK_a, KMOD_NONE, false, false, false, KeyAction::None},
        // A held Escape goes back one screen, not one screen per repeat; a held F11 does
        // not flicker.
        {SDLK_ESCAPE, KMOD_NONE, true, false, false, KeyAction::None},
        {SDLK_F11, KMOD_NONE, true, false, false, KeyAction::None},
        {SDLK_q, KMOD_LCTRL, true, false, false, KeyAction::None},
        {SDLK_LEFT, KMOD_NONE, true, false, false, KeyAction::None},
        {SDLK_RETURN, KMOD_NONE, true, false, false, KeyAction::None},
    };
    // The loop runs on after a mismatch, and since all rows share one check, the message has to
    // print the inputs to tell which row failed.
    for (const Case& c : cases)
        EXPECT_EQ(DesktopKeys::action(c.key, c.mod, c.repeat, c.fullscreen, c.editing), c.want)
            << SDL_GetKeyName(c.key) << " mod=" << c.mod << " repeat=" << c.repeat
            << " fullscreen=" << c.fullscreen << " editing=" << c.editing;
}

TEST(DesktopKeysTest, WhileScanningAnyKeyButTheWindowsOwnTouches) {
    // Repeat and editing have no column because the call below passes false for both.
    struct Case {
        SDL_Keycode key;
        Uint16 mod;
        bool fullscreen;
        KeyAction want;
    };
    // Against the first table, Tab, Left and the letter a change from FocusNext, FocusLeft and
    // None to Touch, while the last four rows give the same action as they do there.
    const Case cases[] = {
        {SDLK_SPACE, KMOD_NONE, false, KeyAction::Touch},
        {SDLK_TAB, KMOD_NONE, false, KeyAction::Touch},
        {SDLK_LEFT, KMOD_NONE, false, KeyAction::Touch},
        {SDLK_a, KMOD_NONE, false, KeyAction::Touch},
        {SDLK_5, KMOD_NONE, false, KeyAction::Touch},
        {SDLK_F11, KMOD_NONE, false, KeyAction::ToggleFullscreen},
        {SDLK_ESCAPE, KMOD_NONE, true, KeyAction::LeaveFullscreen},
        {SDLK_ESCAPE, KMOD_NONE, false, KeyAction::Back},
        {SDLK_q, KMOD_LCTRL, false, KeyAction::Quit},
    };
    // The sixth argument turns scanning on. The first test leaves it out and gets the ordinary
    // meanings.
    for (const Case& c : cases)
        EXPECT_EQ(DesktopKeys::action(c.key, c.mod, false, c.fullscreen, false, true), c.want)
            << SDL_GetKeyName(c.key);
}
