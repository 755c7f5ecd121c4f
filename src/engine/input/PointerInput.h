#pragma once
// The one pointer (mouse or first finger). The host hands it the pointer's events before
// each World::step and calls frame() once per frame:
//   - down: the UI takes the touch first (the hook below); otherwise the nearest enabled
//     collider under the point (Physics2D::hit). Every enabled component of that object
//     gets onPointerDown.
//   - frame: while held, onPointerDrag on the pressed object every frame after the one of
//     the down, moving or not.
//   - up: onPointerUp on the pressed object, wherever the pointer is.
// Points reach components in world units of the main camera.
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace wp {

class PointerInput {
public:
    // The UI canvas's hit test: the UI object under a screen point that takes the touch,
    // or nullptr to let it through to the world.
    using UiHitTest = std::function<GameObject*(Vec2 screen)>;

    static PointerInput& instance();

    void setUiHitTest(UiHitTest fn) { uiHitTest_ = std::move(fn); }

    // Screen pixels from the top-left corner.
    void down(Vec2 screen);
    void move(Vec2 screen);
    void up();
    // World units of the main camera (the control host speaks these).
    void downWorld(Vec2 world);
    void moveWorld(Vec2 world);

    void frame();

    bool held() const { return held_; }
    GameObject* pressed() const { return pressed_.get(); }
    Vec2 screenPosition() const;
    Vec2 worldPosition() const;

    // Forgets the pointer without sending anything (a new world, tests).
    void reset();

private:
    PointerInput() = default;
    enum class Moment { Down, Drag, Up };
    void press();
    void deliver(GameObject* obj, Moment m);

    UiHitTest uiHitTest_;
    Ref<GameObject> pressed_;
    bool held_ = false;
    bool fresh_ = false;  // the down came this frame: drags start with the next one
    Vec2 screen_{};
    Vec2 world_{};
    bool worldGiven_ = false;  // the last point came in world units
};

}  // namespace wp
