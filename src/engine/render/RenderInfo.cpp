/*
 * Condenses the components of one object into a single record for reports. One pass fills the
 * layer and order from the first component that supplies them, and the picture and text from the
 * first that is not empty; the drawn flag is set once any component passes its own test. World
 * sprites and texts are tested against the main camera, canvas elements against their canvas.
 */
#include "engine/render/RenderInfo.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/ui/Canvas.h"
#include "engine/render/ui/Image.h"
#include "engine/render/ui/InputField.h"
#include "engine/render/ui/Text.h"

namespace wp {

namespace {
bool onScreen(const Bounds& b) {
    const Camera* cam = Camera::main();
    if (!cam || b.empty()) return false;
    return b.overlaps({cam->center(), {cam->halfWidth() * 2, cam->viewHalfHeight() * 2}});
}

// Works in canvas units, where the screen starts at 0. The comparisons are strict, so a rectangle
// that only touches an edge is off: on a canvas 1280 wide, one starting at x 1280 does not count.
bool onScreen(const Canvas& cv, const UIRect& r) {
    if (r.empty()) return false;
    const Vec2 lo = r.min(), size = r.size(), screen = cv.sizeInUnits();
    return lo.x < screen.x && lo.x + size.x > 0 && lo.y < screen.y && lo.y + size.y > 0;
}

const std::string& layerName(int index) {
    return SortingLayers::names()[size_t(index)];
}
}  // namespace

RenderInfo renderInfo(const GameObject& obj) {
    RenderInfo info;
    bool haveLayer = false;
    auto setLayer = [&](const std::string& layer, int order) {
        if (haveLayer) return;
        info.layer = layer;
        info.order = order;
        haveLayer = true;
    };
    std::optional<UIRect> rect;
    Canvas* canvas = nullptr;
    bool uiLooked = false;
    // Looks up the canvas and rectangle at most once per object and remembers a failed search too.
    // Callers test it last, so elements that draw nothing skip the walk up the parents.
    auto ui = [&]() -> bool {
        if (!uiLooked) {
            uiLooked = true;
            canvas = Canvas::canvasOf(obj);
            if (canvas) rect = Canvas::rectOf(obj);
        }
        return canvas && rect && onScreen(*canvas, *rect);
    };
    // Accepts an inactive object or canvas, so a hidden element still reports its layer and order
    // although ui() is false for it.
    auto uiLayer = [&] {
        if (Canvas* cv = Canvas::canvasOf(obj, true)) setLayer("UI", cv->sortingOrder);
    };
    for (auto& c : obj.components()) {
        Component* comp = c.get();
        if (auto* s = dynamic_cast<SpriteRenderer*>(comp)) {
            if (info.sprite.empty()) info.sprite = s->picture;
            setLayer(layerName(s->layerIndex()), s->order);
            if (s->enabled() && s->drawsSomething() && onScreen(s->bounds())) info.drawn = true;
        } else if (auto* t = dynamic_cast<TextRenderer*>(comp)) {
            if (info.text.empty()) info.text = t->text;
            setLayer(layerName(t->layerIndex()), t->order);
            if (t->enabled() && t->drawsSomething() && onScreen(t->bounds())) info.drawn = true;
        } else if (auto* p = dynamic_cast<ParticleBurst*>(comp)) {
            setLayer(p->layer, p->order);
            if (p->isActiveAndEnabled() && !p->pieces().empty()) info.drawn = true;
        } else if (auto* img = dynamic_cast<Image*>(comp)) {
            if (info.sprite.empty()) info.sprite = img->picture;
            if (img->enabled() && img->drawsSomething() && ui()) info.drawn = true;
            uiLayer();
        } else if (auto* tx = dynamic_cast<Text*>(comp)) {
            if (info.text.empty()) info.text = tx->text;
            if (tx->enabled() && tx->drawsSomething() && ui()) info.drawn = true;
            uiLayer();
        } else if (auto* f = dynamic_cast<InputField*>(comp)) {
            if (info.text.empty()) info.text = f->text;
            // An empty field still shows while it has a placeholder or the focus.
            const bool shows = !f->text.empty() || !f->placeholder.empty() || f->isFocused();
            if (f->isActiveAndEnabled() && shows && ui()) info.drawn = true;
            uiLayer();
        }
    }
    return info;
}

std::optional<Vec2> uiCenterScreen(const GameObject& obj) {
    return Canvas::centerOnScreen(obj);
}

}  // namespace wp
