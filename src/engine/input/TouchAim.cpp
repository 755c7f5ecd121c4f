/*
 * Picks the world point where a press on an object would land, then asks PointerInput what takes a
 * press there. The aim succeeds only when the taker is the object itself or one of its ancestors;
 * otherwise the reason goes into the caller's error string.
 */
#include "engine/input/TouchAim.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/input/PointerInput.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderInfo.h"
#include "engine/render/ui/UIElement.h"

namespace wp {

std::optional<TouchAim> TouchAim::at(GameObject& obj, std::string& error) {
    if (!obj.activeInHierarchy() || obj.isDestroyed()) {
        error = "'" + obj.name() + "' is not live";
        return std::nullopt;
    }
    Vec2 point = obj.position().xy();
    if (UIElement::hasElement(obj)) {
        if (auto screen = uiCenterScreen(obj)) {
            const Camera* cam = Camera::main();
            point = cam ? cam->screenToWorld(*screen) : *screen;
        }
    }
    char at[64];
    std::snprintf(at, sizeof at, "(%.2f, %.2f)", point.x, point.y);
    GameObject* taker = PointerInput::instance().objectAt(point);
    if (!taker) {
        error = "nothing takes a touch on '" + obj.name() + "' at " + at;
        return std::nullopt;
    }
    bool owns = false;
    // Walks upwards only, so a label passes when its parent button takes the press, but a child of
    // the object taking it counts as covering.
    for (GameObject* o = &obj; o && !owns; o = o->parent()) owns = o == taker;
    if (!owns) {
        error = "'" + obj.name() + "' is covered at " + at + " by '" + taker->path() + "'";
        return std::nullopt;
    }
    return TouchAim{point, taker};
}

}  // namespace wp
