/*
 * Turns touches and key steps into a value from 0 to 1 and shows it with a fill and a handle.
 * follow() and stepBy() both end in setValue(), which clamps, redraws through show() and then
 * tells the operation and the handlers. show() maps the value to a position and follow() maps a
 * position back, both keeping half a handle free at each end, so the two must change together.
 * awake() brings the scene's value into range and draws it without telling anyone.
 */
#include "engine/render/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/ui/Canvas.h"
#include "engine/render/ui/Image.h"

namespace wp {

WP_COMPONENT(Slider, t) {
    t.field("value", &Slider::value)
        .field("fill", &Slider::fill)
        .field("handle", &Slider::handle)
        .field("interactable", &Slider::interactable)
        .field("keyStep", &Slider::keyStep);
    UIAction::fields(t, &Slider::action, "operation");
    UIElement::rectFields(t);
}

void Slider::awake() {
    value = std::isfinite(value) ? std::clamp(value, 0.f, 1.f) : 0.f;
    show();
}

float Slider::handleWidth() const {
    const GameObject* h = handle.get();
    return h && UIElement::hasElement(*h) ? std::max(0.f, UIElement::layoutOf(*h).size.x) : 0;
}

void Slider::show() {
    // The track's own width, as set in the scene (no canvas needed).
    const float track = UIElement::layoutOf(gameObject()).size.x;
    // With a track of 400, a handle of 40 and a value of 0.25, inset is 20 and the fill is (20 +
    // 0.25 * 360) / 400 = 0.275, ending at 110.
    const float inset = std::min(handleWidth(), track) / 2;
    if (GameObject* f = fill.get())
        if (auto* image = f->getComponent<Image>())
            image->setFillAmount(track > 0 ? (inset + value * (track - 2 * inset)) / track : value);
    if (GameObject* h = handle.get()) {
        for (const auto& c : h->components())
            if (auto* e = dynamic_cast<UIElement*>(c.get())) {
                e->setAnchor({value, 0.5f});
                break;
            }
        const Vec3 at = h->localPosition();
        // In that example the anchor alone gives 100; the offset 20 * (1 - 0.5) = 10 brings the
        // handle to 110, where the fill ends.
        h->setLocalPosition({inset * (1 - 2 * value), at.y, at.z});
    }
}

void Slider::setValue(float v, bool notify) {
    v = std::isfinite(v) ? std::clamp(v, 0.f, 1.f) : 0.f;
    // Also stops a handler that sets the same value again from going round without end.
    if (v == value) return;
    value = v;
    show();
    if (!notify) return;
    action.invoke(gameObject(), OpArg{value}, "Slider " + gameObject().path());
    const auto handlers = onValueChanged;
    for (auto& h : handlers)
        if (h) h(value);
}

bool Slider::stepBy(int steps) {
    if (!interactable || !isActiveAndEnabled()) return false;
    // A step too small to move or not a number falls back to tenths.
    const float step = std::isfinite(keyStep) && keyStep >= 0.01f ? std::min(keyStep, 1.f) : 0.1f;
    // From the nearest whole step, so a value a finger left between steps comes onto one.
    const float at = std::round(value / step) + float(steps);
    // With a step of 0.1, 0.34 rounds to 3 steps, so one step up gives 0.4 and one down 0.2. At
    // either end the value stays put and the result is still true.
    setValue(std::clamp(at * step, 0.f, 1.f));
    return true;
}

void Slider::follow(Vec2 screen) {
    if (!interactable || !isActiveAndEnabled()) return;
    Canvas* canvas = Canvas::canvasOf(gameObject());
    const auto rect = Canvas::rectOf(gameObject());
    if (!canvas || !rect || rect->size().x <= 0) return;
    const Vec2 at = canvas->screenToCanvas(screen);
    const float set = UIElement::layoutOf(gameObject()).size.x;
    // The handle's width is in layout units, so it is scaled by how far the track's rectangle on
    // the canvas differs from its set size.
    const float scale = set > 0 ? rect->size().x / set : 1;
    const float inset = std::min(handleWidth() * scale, rect->size().x) / 2;
    const float travel = rect->size().x - 2 * inset;
    // A handle as wide as the track leaves no travel to divide by, so the plain fraction of the
    // track is used. setValue() clamps a finger beyond the ends.
    setValue(travel > 0 ? (at.x - rect->min().x - inset) / travel
                        : (at.x - rect->min().x) / rect->size().x);
}

void Slider::onPointerDown(Vec2 screen) {
    follow(screen);
}

void Slider::onPointerDrag(Vec2 screen) {
    follow(screen);
}

}  // namespace wp
