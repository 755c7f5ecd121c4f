/*
 * Follows a pointer from press to release and clicks when both land on the button. Pressing arms
 * it, dragging only updates whether the pointer is over it, and release asks Canvas::hitTest()
 * once more before click(). The scene's action runs before the onClick handlers.
 */
#include "engine/render/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/render/ui/Canvas.h"

namespace wp {

WP_COMPONENT(Button, t) {
    UIAction::fields(t, &Button::action, "operation");
    t.field("interactable", &Button::interactable)
        .field("intArg",
               [](Button& b, const nlohmann::json& j, FieldContext&) {
                   if (!j.is_number_integer()) return false;
                   b.argument = j.get<int>();
                   return true;
               })
        .field("stringArg", [](Button& b, const nlohmann::json& j, FieldContext&) {
            if (!j.is_string()) return false;
            b.argument = j.get<std::string>();
            return true;
        });
    UIElement::rectFields(t);
}

void Button::click() {
    if (!interactable || !isActiveAndEnabled()) return;
    action.invoke(gameObject(), argument, "Button " + gameObject().path());
    // A handler may add or remove handlers; run the list as it was.
    const auto handlers = onClick;
    for (auto& h : handlers)
        if (h) h();
}

void Button::onPointerDown(Vec2) {
    if (!interactable) return;
    pressed_ = true;
    over_ = true;
}

void Button::onPointerDrag(Vec2 screen) {
    // pressed_ survives leaving the button, so sliding back onto it shows it pressed again.
    if (pressed_) over_ = Canvas::hitTest(screen) == this;
}

void Button::onPointerUp(Vec2 screen) {
    const bool wasPressed = pressed_;
    // Cleared before click(), so handlers already see the button as released.
    pressed_ = over_ = false;
    if (wasPressed && Canvas::hitTest(screen) == this) click();
}

void Button::onDisable() {
    // Forgets a press in progress, so a release after re-enabling does not click.
    pressed_ = over_ = false;
}

}  // namespace wp
