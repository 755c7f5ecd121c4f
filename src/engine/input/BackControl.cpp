/*
 * Turns a "back" press into an ordinary tap: the first active, enabled control in scene and root
 * order is aimed at through TouchAim, then gets a down and an up from PointerInput within the same
 * call.
 */
#include "engine/input/BackControl.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/input/PointerInput.h"
#include "engine/input/TouchAim.h"

namespace wp {

WP_COMPONENT(BackControl, t) {
    (void)t;
}

bool BackControl::press(std::string& why) {
    auto& pointer = PointerInput::instance();
    // A finger or the mouse is down: pressing the button now would end that touch.
    if (pointer.held()) {
        why = "a touch is under way";
        return false;
    }
    // Once one is found, later matches are passed over. Without a World the search is skipped and
    // the press fails as on a screen with no control.
    BackControl* control = nullptr;
    if (World::exists())
        for (Scene* s : World::current().scenes().loadedScenes())
            for (auto& root : s->roots())
                for (BackControl* c : root->getComponentsInChildren<BackControl>(false))
                    if (!control && c->isActiveAndEnabled() && !c->gameObject().isDestroyed())
                        control = c;
    if (!control) {
        why = "this screen has no way back";
        return false;
    }
    auto aim = TouchAim::at(control->gameObject(), why);
    if (!aim) return false;
    pointer.downWorld(aim->point);
    pointer.up();
    return true;
}

}  // namespace wp
