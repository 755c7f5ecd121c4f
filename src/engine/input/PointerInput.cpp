#include "engine/input/PointerInput.h"

#include <vector>

#include "engine/core/Component.h"
#include "engine/input/Physics2D.h"
#include "engine/render/Camera.h"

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
    held_ = true;
    fresh_ = true;
    GameObject* target = uiHitTest_ ? uiHitTest_(screenPosition()) : nullptr;
    if (!target) target = Physics2D::hit(worldPosition());
    pressed_ = target;
    deliver(target, Moment::Down);
}

void PointerInput::frame() {
    if (!held_) return;
    if (fresh_) {
        fresh_ = false;
        return;
    }
    deliver(pressed_.get(), Moment::Drag);
}

void PointerInput::up() {
    if (!held_) return;
    held_ = false;
    fresh_ = false;
    GameObject* target = pressed_.get();
    pressed_ = nullptr;
    deliver(target, Moment::Up);
}

void PointerInput::reset() {
    held_ = fresh_ = worldGiven_ = false;
    pressed_ = nullptr;
    screen_ = world_ = {};
}

void PointerInput::deliver(GameObject* obj, Moment m) {
    if (!obj) return;
    // A handler may add or destroy components, or the object itself: hold weak references.
    std::vector<Ref<Component>> targets;
    for (const auto& c : obj->components()) targets.emplace_back(c.get());
    const Vec2 w = worldPosition();
    for (auto& ref : targets) {
        Component* c = ref.get();
        if (!c || c->isDestroyed() || !c->isActiveAndEnabled()) continue;
        switch (m) {
            case Moment::Down:
                c->onPointerDown(w);
                break;
            case Moment::Drag:
                c->onPointerDrag(w);
                break;
            case Moment::Up:
                c->onPointerUp(w);
                break;
        }
    }
}

}  // namespace wp
