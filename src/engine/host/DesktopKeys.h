#pragma once
// The keys of the window host, all in this one table:
//
//   F11                 full screen on, and off again
//   Escape              leaves full screen; otherwise goes back one screen (BackControl),
//                       which in a game is its home button: never a quit
//   Ctrl+Q              quits, saving as closing the window does
//   Backspace, Enter    edit the focused text field (the year of the parent gate)
//   AC Back             a phone's back button: back one screen
//   arrows, Tab         move the focus (Shift+Tab backwards; see KeyFocus)
//   Enter, Space        touch the focused thing; with scanning on, any other key does
//
// Held keys repeat only where repeating makes sense (Backspace).
#include <SDL.h>

namespace wp {

enum class KeyAction {
    None,
    ToggleFullscreen,
    LeaveFullscreen,
    Back,
    Quit,
    Erase,
    EndEdit,
    FocusLeft,
    FocusRight,
    FocusUp,
    FocusDown,
    FocusNext,
    FocusPrevious,
    Touch
};

struct DesktopKeys {
    // What a key press does. `editing`: a text field has the focus. `scanning`: one switch
    // plays, so every key but the window's own touches.
    static KeyAction action(SDL_Keycode key, Uint16 modifiers, bool repeat, bool fullscreen,
                            bool editing, bool scanning = false);
};

}  // namespace wp
