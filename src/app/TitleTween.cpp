#include "app/TitleTween.h"

#include <cmath>
#include <optional>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/ui/Canvas.h"

namespace wp {

WP_COMPONENT(TitleTween, t) {
    (void)t;
}

namespace {

// The local y at which a UI object's pivot sits where the main camera shows world y = 10.
std::optional<float> dropHeightOnCanvas(const GameObject& obj, const Canvas& canvas) {
    const Camera* cam = Camera::main();
    const GameObject* parent = obj.parent();
    if (!cam || !parent) return std::nullopt;
    const auto rect = Canvas::rectOf(obj);
    const auto parentRect = Canvas::rectOf(*parent);
    // The parent's y scale is the divisor below, so a zero scale has no answer.
    if (!rect || !parentRect || parentRect->scale.y == 0) return std::nullopt;
    const float screenY = cam->worldToScreen({cam->center().x, TitleTween::kDropHeight}).y;
    const float canvasY = canvas.screenToCanvas({0, screenY}).y;
    // With local y 100, the rectangle's origin at 400, the target at 900 and a parent scale of 2,
    // this gives 100 + 500 / 2 = 350.
    return obj.localPosition().y + (canvasY - rect->origin.y) / parentRect->scale.y;
}

}  // namespace

TweenId TitleTween::dropIn(GameObject& obj, float seconds, Ease ease) {
    if (const Canvas* canvas = Canvas::canvasOf(obj); canvas && &canvas->gameObject() != &obj) {
        if (auto y = dropHeightOnCanvas(obj, *canvas)) {
            return Tweens::moveFrom(
                &obj, {{"y", *y}, {"islocal", true}, {"time", seconds}, {"easetype", ease}});
        }
        // Appended, not `"'" + obj.path()`: in the release build GCC 12 reports an
        // overlapping copy inside that operator+ where there is none (its bug 105651).
        Log::write(std::string("'")
                       .append(obj.path())
                       .append("' is on a canvas but no camera shows where world y = 10 is; "
                               "it drops in from local y = 10"));
        return Tweens::moveFrom(
            &obj, {{"y", kDropHeight}, {"islocal", true}, {"time", seconds}, {"easetype", ease}});
    }
    return Tweens::moveFrom(&obj, {{"y", kDropHeight}, {"time", seconds}, {"easetype", ease}});
}

void TitleTween::start() {
    dropIn(gameObject(), 1, Ease::Spring);
}

}  // namespace wp
