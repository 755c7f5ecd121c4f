/*
 * Maps one key press to one action through ordered checks: the first match wins and no state is
 * kept, so moving a check can change what a key does.
 */
#include "engine/host/DesktopKeys.h"

namespace wp {

KeyAction DesktopKeys::action(SDL_Keycode key, Uint16 modifiers, bool repeat, bool fullscreen,
                              bool editing, bool scanning) {
    const bool ctrl = (modifiers & KMOD_CTRL) != 0;
    if (editing && key == SDLK_BACKSPACE) return KeyAction::Erase;
    // From here on held keys do nothing; Backspace in a text field, tested above, is the one that
    // repeats.
    if (repeat) return KeyAction::None;
    if (editing && (key == SDLK_RETURN || key == SDLK_KP_ENTER)) return KeyAction::EndEdit;
    if (ctrl && key == SDLK_q) return KeyAction::Quit;
    if (key == SDLK_F11) return KeyAction::ToggleFullscreen;
    if (key == SDLK_ESCAPE) return fullscreen ? KeyAction::LeaveFullscreen : KeyAction::Back;
    if (key == SDLK_AC_BACK) return KeyAction::Back;
    // While scanning, arrows and Tab become Touch as well, so the window's own keys have to be
    // tested before this.
    if (scanning) return KeyAction::Touch;
    switch (key) {
        case SDLK_LEFT:
            return KeyAction::FocusLeft;
        case SDLK_RIGHT:
            return KeyAction::FocusRight;
        case SDLK_UP:
            return KeyAction::FocusUp;
        case SDLK_DOWN:
            return KeyAction::FocusDown;
        case SDLK_TAB:
            return (modifiers & KMOD_SHIFT) != 0 ? KeyAction::FocusPrevious : KeyAction::FocusNext;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
        case SDLK_SPACE:
            return KeyAction::Touch;
        default:
            return KeyAction::None;
    }
}

}  // namespace wp
