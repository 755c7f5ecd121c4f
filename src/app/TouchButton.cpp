/*
 * Turns a press on an object's box into one call of the operation named in the scene. Pointer down
 * arms the button and shrinks it, dragging changes only the look, and release clicks if the button
 * is armed and the pointer is over the box. The press and the shrunk look are tracked apart,
 * because a held button whose pointer has slid off is still pressed but back at full size.
 */
#include "app/TouchButton.h"

#include "engine/core/FieldValue.h"
#include "engine/core/GameObject.h"
#include "engine/input/BoxCollider2D.h"

namespace wp {

WP_COMPONENT(TouchButton, t) {
    UIAction::fields(t, &TouchButton::action, "operation");
    t.field("interactable", &TouchButton::interactable)
        .field("intArg",
               [](TouchButton& b, const nlohmann::json& j, FieldContext&) {
                   // Both argument fields write the same member, so if a scene gives both, the one
                   // read later wins.
                   if (!j.is_number_integer()) return false;
                   b.argument = j.get<int>();
                   return true;
               })
        .field("stringArg", [](TouchButton& b, const nlohmann::json& j, FieldContext&) {
            if (!j.is_string()) return false;
            b.argument = j.get<std::string>();
            return true;
        });
}

void TouchButton::click() {
    if (!interactable || !isActiveAndEnabled()) return;
    action.invoke(gameObject(), argument, "TouchButton " + gameObject().path());
}

// Judged against the box at rest, so the shrunk look does not make the edge harder to hit.
bool TouchButton::over(Vec2 world) const {
    auto* box = getComponent<BoxCollider2D>();
    if (!box) return false;
    if (!shrunk_) return box->contains(world);
    GameObject& self = gameObject();
    const Vec3 now = self.localScale();
    // The resting scale is put on only for the test: at 0.92 a box 2.4 wide would cover just
    // 2.208.
    self.setLocalScale(restScale_);
    const bool inside = box->contains(world);
    self.setLocalScale(now);
    return inside;
}

void TouchButton::setPressedLook(bool on) {
    GameObject& self = gameObject();
    // The resting scale is recorded only on the change to shrunk; repeated drags would otherwise
    // compound it, 0.92 and then 0.8464.
    if (on && !shrunk_) {
        restScale_ = self.localScale();
        self.setLocalScale(restScale_ * kPressedScale);
        shrunk_ = true;
    } else if (!on && shrunk_) {
        self.setLocalScale(restScale_);
        shrunk_ = false;
    }
}

void TouchButton::onPointerDown(Vec2) {
    if (!interactable) return;
    pressed_ = true;
    setPressedLook(true);
}

void TouchButton::onPointerDrag(Vec2 world) {
    if (pressed_) setPressedLook(over(world));
}

void TouchButton::onPointerUp(Vec2 world) {
    const bool wasPressed = pressed_;
    const bool inside = over(world);
    pressed_ = false;
    // The look is restored before the click, so the operation finds the button at its resting
    // scale.
    setPressedLook(false);
    if (wasPressed && inside) click();
}

void TouchButton::onDisable() {
    pressed_ = false;
    // Without this, a button disabled while held would come back shrunk.
    setPressedLook(false);
}

}  // namespace wp
