/*
 * Carries one touch from down to up and hands its moments to whatever it first landed on. The
 * press picks the target once, UI before world, and later drags and the release go to that target
 * wherever the pointer has moved. Moves only record a point; frame sends the drags and up clears
 * the target. The point is kept in the units it came in and converted when asked for.
 */
#include "engine/input/PointerInput.h"

#include "engine/core/World.h"

#include <vector>

#include "engine/core/Component.h"
#include "engine/input/InputActivity.h"
#include "engine/input/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/ui/Canvas.h"

namespace wp {

PointerInput& PointerInput::instance() {
    static PointerInput input;
    return input;
}

// Without a camera, screen and world points are taken to be the same.
Vec2 PointerInput::worldPosition() const {
    if (worldGiven_) return world_;
    const Camera* cam = Camera::main();
    return cam ? cam->screenToWorld(screen_) : screen_;
}

Vec2 PointerInput::screenPosition() const {
    if (!worldGiven_) return screen_;
    const Camera* cam = Camera::main();
    return cam ? cam->worldToScreen(world_) : world_;
}

void PointerInput::down(Vec2 screen) {
    if (held_) up();  // a second down without an up: end the first touch properly
    screen_ = screen;
    worldGiven_ = false;
    press();
}

void PointerInput::downWorld(Vec2 world) {
    if (held_) up();
    world_ = world;
    worldGiven_ = true;
    press();
}

void PointerInput::move(Vec2 screen) {
    screen_ = screen;
    worldGiven_ = false;
}

void PointerInput::moveWorld(Vec2 world) {
    world_ = world;
    worldGiven_ = true;
}

void PointerInput::press() {
    InputActivity::note();
    held_ = true;
    fresh_ = true;
    const Vec2 screen = screenPosition();
    Component* ui = uiHitTest_ ? uiHitTest_(screen) : Canvas::hitTest(screen);
    pressedUi_ = ui;
    // Kept apart from pressedUi_, which can go null during the touch: if the element is destroyed,
    // the rest of the touch is dropped and does not fall through to the world.
    uiTouch_ = ui != nullptr;
    pressed_ = ui ? &ui->gameObject() : Physics2D::hit(worldPosition());
    deliver(Moment::Down);
}

// Must test in the same order as press, since the key focus relies on it to foretell what a touch
// would reach.
GameObject* PointerInput::objectAt(Vec2 world) const {
    const Camera* cam = Camera::main();
    const Vec2 screen = cam ? cam->worldToScreen(world) : world;
    if (Component* ui = uiHitTest_ ? uiHitTest_(screen) : Canvas::hitTest(screen))
        return &ui->gameObject();
    return Physics2D::hit(world);
}

void PointerInput::frame() {
    if (!held_) return;
    if (fresh_) {
        fresh_ = false;
        return;
    }
    deliver(Moment::Drag);
}

void PointerInput::up() {
    if (!held_) return;
    // Cleared before the handlers run, so they see held() as false, while pressed() still names
    // the object until they are done.
    held_ = false;
    fresh_ = false;
    deliver(Moment::Up);
    pressed_ = nullptr;
    pressedUi_ = nullptr;
    uiTouch_ = false;
}

// The UI hit test that was set stays in place.
void PointerInput::reset() {
    held_ = fresh_ = worldGiven_ = false;
    pressed_ = nullptr;
    pressedUi_ = nullptr;
    uiTouch_ = false;
    screen_ = world_ = {};
}

void PointerInput::send(Component& c, Moment m, Vec2 point) {
    // Checked for each moment, so a component disabled during the touch hears nothing more, not
    // even the release, unless it is enabled again.
    if (c.isDestroyed() || !c.isActiveAndEnabled()) return;
    World::CallbackScope inCallback;
    switch (m) {
        case Moment::Down:
            c.onPointerDown(point);
            break;
        case Moment::Drag:
            c.onPointerDrag(point);
            break;
        case Moment::Up:
            c.onPointerUp(point);
            break;
    }
}

void PointerInput::deliver(Moment m) {
    if (uiTouch_) {
        if (Component* c = pressedUi_.get()) send(*c, m, screenPosition());
        return;
    }
    GameObject* obj = pressed_.get();
    if (!obj) return;
    // A handler may add or destroy components, or the object itself: hold weak references.
    std::vector<Ref<Component>> targets;
    for (const auto& c : obj->components()) targets.emplace_back(c.get());
    const Vec2 w = worldPosition();
    for (auto& ref : targets)
        if (Component* c = ref.get()) send(*c, m, w);
}

}  // namespace wp
