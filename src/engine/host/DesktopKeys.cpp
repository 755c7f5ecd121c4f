#include "engine/host/DesktopKeys.h"

namespace wp {

KeyAction DesktopKeys::action(SDL_Keycode key, Uint16 modifiers, bool repeat, bool fullscreen,
                              bool editing) {
    const bool ctrl = (modifiers & KMOD_CTRL) != 0;
    if (editing && key == SDLK_BACKSPACE) return KeyAction::Erase;
    if (repeat) return KeyAction::None;
    if (editing && (key == SDLK_RETURN || key == SDLK_KP_ENTER)) return KeyAction::EndEdit;
    if (ctrl && key == SDLK_q) return KeyAction::Quit;
    if (key == SDLK_F11) return KeyAction::ToggleFullscreen;
    if (key == SDLK_ESCAPE) return fullscreen ? KeyAction::LeaveFullscreen : KeyAction::Back;
    if (key == SDLK_AC_BACK) return KeyAction::Back;
    return KeyAction::None;
}

}  // namespace wp
