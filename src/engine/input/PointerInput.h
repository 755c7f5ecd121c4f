#pragma once
// The one pointer (mouse or first finger). The host hands it the pointer's events before
// each World::step and calls frame() once per frame:
//   - down: the UI takes the touch first (Canvas::hitTest): the UI element hit gets the
//     moments itself, with points in screen pixels. Otherwise the nearest enabled collider
//     under the point (Physics2D::hit): every enabled component of that object gets them,
//     with points in world units of the main camera.
//   - frame: while held, onPointerDrag on the pressed object every frame after the one of
//     the down, moving or not.
//   - up: onPointerUp on the pressed object, wherever the pointer is.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace wp {

class PointerInput {
  public:
    // The UI element under a screen point that takes the touch, or nullptr to let it
    // through to the world.
    using UiHitTest = std::function<Component*(Vec2 screen)>;

    static PointerInput& instance();

    // Replaces the UI hit test (Canvas::hitTest when none is set).
    void setUiHitTest(UiHitTest fn) { uiHitTest_ = std::move(fn); }

    // Screen pixels from the top-left corner.
    void down(Vec2 screen);
    void move(Vec2 screen);
    void up();
    // World units of the main camera (the control host speaks these).
    void downWorld(Vec2 world);
    void moveWorld(Vec2 world);

    void frame();

    // The object a press at this world point would touch (a UI element's object or a world
    // piece), without touching it; nullptr when nothing takes it.
    GameObject* objectAt(Vec2 world) const;

    bool held() const { return held_; }
    // The object the current touch went down on (a world piece or a UI element's object).
    GameObject* pressed() const { return pressed_.get(); }
    Vec2 screenPosition() const;
    Vec2 worldPosition() const;

    // Forgets the pointer without sending anything (a new world, tests).
    void reset();

  private:
    PointerInput() = default;
    enum class Moment { Down, Drag, Up };
    void press();
    void deliver(Moment m);
    static void send(Component& c, Moment m, Vec2 point);

    UiHitTest uiHitTest_;
    Ref<GameObject> pressed_;
    Ref<Component> pressedUi_;
    bool uiTouch_ = false;  // the UI took the current touch
    bool held_ = false;
    bool fresh_ = false;  // the down came this frame: drags start with the next one
    Vec2 screen_{};
    Vec2 world_{};
    bool worldGiven_ = false;  // the last point came in world units
};

}  // namespace wp
