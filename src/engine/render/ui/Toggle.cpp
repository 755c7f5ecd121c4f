/*
 * Keeps an on/off state, its checkmark and its group in step. A press is remembered and becomes a
 * click() only if the finger lifts over the same toggle; click() runs the onClick handlers, then
 * flips the state through setIsOn(). awake() has to find the group before onEnable() can join it,
 * and onDisable() leaves it again.
 */
#include "engine/render/ui/Toggle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/ui/Canvas.h"
#include "engine/render/ui/ToggleGroup.h"

namespace wp {

WP_COMPONENT(Toggle, t) {
    t.field("isOn", &Toggle::on)
        .field("checkmark", &Toggle::checkmark)
        .field("group", &Toggle::group)
        .field("interactable", &Toggle::interactable);
    UIAction::fields(t, &Toggle::action, "operation");
    UIElement::rectFields(t);
}

namespace {
// Searches depth first: a match deep below the first child wins over a second child that matches
// directly.
GameObject* findBelow(const GameObject& obj, std::string_view name) {
    for (auto& ch : obj.children()) {
        if (ch->name() == name) return ch.get();
        if (GameObject* deeper = findBelow(*ch, name)) return deeper;
    }
    return nullptr;
}
}  // namespace

GameObject* Toggle::checkmarkObject() const {
    if (!checkmark.path.empty()) return checkmark.get();
    return findBelow(gameObject(), "Checkmark");
}

void Toggle::showCheckmark() {
    // The toggle's own object is skipped, since hiding it would switch off the toggle itself.
    if (GameObject* c = checkmarkObject(); c && c != &gameObject()) c->setActive(on);
}

void Toggle::awake() {
    if (group) {
        group_ = group->getComponent<ToggleGroup>();
        if (!group_)
            Log::write("Toggle " + gameObject().path() + ": " + group.path + " has no ToggleGroup");
    }
    showCheckmark();
}

void Toggle::onEnable() {
    if (auto* g = group_.get()) g->add(*this);
}

void Toggle::onDisable() {
    if (auto* g = group_.get()) g->remove(*this);
    // A press begun before disabling must not end as a click afterwards.
    pressed_ = false;
}

void Toggle::setIsOn(bool value, bool notify) {
    if (on == value) return;
    on = value;
    showCheckmark();
    // The others go off, with their own notifications, before this toggle's operation and handlers
    // run.
    if (on)
        if (auto* g = group_.get()) g->notifyOn(*this);
    if (!notify) return;
    action.invoke(gameObject(), OpArg{on}, "Toggle " + gameObject().path());
    const auto handlers = onValueChanged;
    for (auto& h : handlers)
        if (h) h(on);
}

void Toggle::click() {
    if (!interactable || !isActiveAndEnabled()) return;
    const auto clicked = onClick;
    for (auto& h : clicked)
        if (h) h();
    if (on) {
        // The onClick handlers have already run by now, so the tap is still heard.
        if (auto* g = group_.get(); g && !g->allowSwitchOff) return;  // the choice stays made
    }
    setIsOn(!on);
}

void Toggle::onPointerDown(Vec2) {
    pressed_ = interactable;
}

void Toggle::onPointerUp(Vec2 screen) {
    const bool wasPressed = pressed_;
    pressed_ = false;
    if (wasPressed && Canvas::hitTest(screen) == this) click();
}

}  // namespace wp
