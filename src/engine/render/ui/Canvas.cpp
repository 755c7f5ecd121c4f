/*
 * Lays out trees of UI objects in canvas units, converts between those units and screen pixels,
 * and finds the control under a point. Rectangles are worked out from the root down, each child
 * from its parent's, both when a whole canvas is visited and when one object is looked up, so the
 * two agree. No layout is stored: each call reads the current transforms and screen size. Hit
 * testing relies on the canvas order and on parents being visited before their children.
 */
#include "engine/render/ui/Canvas.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/ui/Button.h"
#include "engine/render/ui/UIElement.h"

namespace wp {

WP_COMPONENT(Canvas, t) {
    t.field("sortingOrder", &Canvas::sortingOrder)
        .field("referenceResolution", &Canvas::referenceResolution);
}

float Canvas::scale() const {
    // Only the reference height counts; a height of 0 or less falls back to 720, which also keeps
    // the divisions below valid.
    const float refH = referenceResolution.y > 0 ? referenceResolution.y : 720.f;
    // Matched to the height, but never wider than a 4:3 screen shows (as the camera does):
    // on a narrower screen the canvas keeps its 4:3 width and grows taller.
    const float byHeight = float(Camera::defaultScreenHeight()) / refH;
    // With a reference height of 720, a 1920x1080 screen gives 1.5 by height and 2 by width, so
    // 1.5 is used. A 960x1280 screen gives about 1.78 and 1, so 1 is used and the canvas becomes
    // 960x1280 units.
    const float byWidth = float(Camera::defaultScreenWidth()) / (refH * Camera::kNarrowestAspect);
    return std::min(byHeight, byWidth);
}

Vec2 Canvas::sizeInUnits() const {
    const float k = scale();
    return {float(Camera::defaultScreenWidth()) / k, float(Camera::defaultScreenHeight()) / k};
}

// Canvas y runs up from the bottom, screen y down from the top. At scale 1.5 on a screen 1080
// high, (100, 100) becomes (150, 930); screenToCanvas is the exact inverse.
Vec2 Canvas::canvasToScreen(Vec2 c) const {
    const float k = scale();
    return {c.x * k, float(Camera::defaultScreenHeight()) - c.y * k};
}

Vec2 Canvas::screenToCanvas(Vec2 s) const {
    const float k = scale();
    return {s.x / k, (float(Camera::defaultScreenHeight()) - s.y) / k};
}

UIRect Canvas::rootRect() const {
    UIRect r;
    r.localSize = sizeInUnits();
    return r;
}

namespace {
void findCanvases(GameObject& obj, std::vector<Canvas*>& out) {
    // Checking the object's own flag is enough, because the walk starts at the scene roots and
    // stops at the first inactive object.
    if (!obj.activeSelf()) return;
    for (auto& c : obj.components()) {
        if (auto* cv = dynamic_cast<Canvas*>(c.get()); cv && cv->enabled()) {
            out.push_back(cv);
            return;  // canvases below it are part of it
        }
    }
    for (auto& ch : obj.children()) findCanvases(*ch, out);
}

float pressFactor(const GameObject& obj) {
    for (auto& c : obj.components())
        if (auto* b = dynamic_cast<const Button*>(c.get()); b && b->enabled())
            return b->pressScale();
    return 1.f;
}
}  // namespace

std::vector<Canvas*> Canvas::all() {
    std::vector<Canvas*> out;
    if (!World::exists()) return out;
    for (Scene* s : World::current().scenes().loadedScenes())
        for (auto& root : s->roots()) findCanvases(*root, out);
    // Back to front; the stable sort keeps canvases with equal orders in scene and hierarchy
    // order.
    std::stable_sort(out.begin(), out.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

Canvas* Canvas::canvasOf(const GameObject& obj, bool evenInactive) {
    if (!evenInactive && !obj.activeInHierarchy()) return nullptr;
    Canvas* found = nullptr;
    for (const GameObject* o = &obj; o; o = o->parent())
        if (auto* cv = o->getComponent<Canvas>(); cv && (cv->enabled() || evenInactive)) found = cv;
    return found;  // the topmost one: nested canvases belong to it
}

// Anchors are fractions of the parent's rectangle, and the element's size is added to the span
// between them. In a 1280x720 parent starting at (0, 0), both anchors at 0.5, size 200x100, a
// centred pivot and offset (10, 0) put the pivot at (650, 360) and localMin at (-100, -50).
// Anchors from 0 to 1 with a size of -40 give a width of 1240.
UIRect Canvas::childRect(const UIRect& parent, const GameObject& obj) {
    const UIElement::Layout l = UIElement::layoutOf(obj);
    const Vec2 pmin = parent.localMin, psize = parent.localSize;
    const Vec2 amin{pmin.x + l.anchorMin.x * psize.x, pmin.y + l.anchorMin.y * psize.y};
    const Vec2 amax{pmin.x + l.anchorMax.x * psize.x, pmin.y + l.anchorMax.y * psize.y};
    const Vec2 size{amax.x - amin.x + l.size.x, amax.y - amin.y + l.size.y};
    // The pivot sits at the pivot-weighted point between the anchors, moved by the offset.
    const Vec3 offset = obj.localPosition();
    const Vec2 at{amin.x + (amax.x - amin.x) * l.pivot.x + offset.x,
                  amin.y + (amax.y - amin.y) * l.pivot.y + offset.y};
    const Vec3 ls = obj.localScale();
    const float press = pressFactor(obj);
    UIRect r;
    // The origin is the pivot and localMin is measured from it, so scaling, including the shrink
    // of a pressed button, happens about the pivot and carries on to the children.
    r.origin = parent.toCanvas(at);
    r.scale = {parent.scale.x * ls.x * press, parent.scale.y * ls.y * press};
    r.localMin = {-l.pivot.x * size.x, -l.pivot.y * size.y};
    r.localSize = size;
    return r;
}

void Canvas::visitNode(GameObject& obj, const UIRect& parent,
                       const std::function<void(GameObject&, const UIRect&)>& fn) const {
    if (!obj.activeSelf()) return;
    const UIRect r = childRect(parent, obj);
    fn(obj, r);
    for (size_t i = 0; i < obj.children().size(); ++i) visitNode(*obj.children()[i], r, fn);
}

void Canvas::visit(const std::function<void(GameObject&, const UIRect&)>& fn) const {
    GameObject& root = gameObject();
    // The walk starts inside the hierarchy, so the parents must be checked here; visitNode then
    // needs only each object's own flag.
    if (!root.activeInHierarchy()) return;
    const UIRect r = rootRect();
    fn(root, r);
    for (size_t i = 0; i < root.children().size(); ++i) visitNode(*root.children()[i], r, fn);
}

std::optional<UIRect> Canvas::rectOf(const GameObject& obj) {
    Canvas* cv = canvasOf(obj);
    if (!cv) return std::nullopt;
    std::vector<const GameObject*> chain;
    for (const GameObject* o = &obj; o != &cv->gameObject(); o = o->parent()) chain.push_back(o);
    UIRect r = cv->rootRect();
    // The chain was gathered from the object upwards, so it is applied in reverse. For the canvas
    // object itself it is empty and the root rectangle is returned.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) r = childRect(r, **it);
    return r;
}

std::optional<Vec2> Canvas::centerOnScreen(const GameObject& obj) {
    auto r = rectOf(obj);
    if (!r) return std::nullopt;
    return canvasOf(obj)->canvasToScreen(r->center());
}

Component* Canvas::hitTest(Vec2 screenPx) {
    struct Node {
        GameObject* obj;
        UIRect rect;
        Canvas* canvas;
    };
    std::vector<Node> nodes;
    for (Canvas* cv : all())
        cv->visit([&](GameObject& o, const UIRect& r) { nodes.push_back({&o, r, cv}); });
    // Nodes were gathered back to front, so going backwards meets the frontmost first. Objects
    // without an enabled blocking element let the point through to those behind.
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        UIElement* blocker = nullptr;
        for (auto& c : it->obj->components()) {
            auto* e = dynamic_cast<UIElement*>(c.get());
            if (e && e->enabled() && e->blocksPointer()) {
                blocker = e;
                break;
            }
        }
        if (!blocker || !it->rect.contains(it->canvas->screenToCanvas(screenPx))) continue;
        // The control that owns the touch: on the object hit or the nearest above it.
        for (GameObject* o = it->obj; o; o = o->parent()) {
            for (auto& c : o->components()) {
                auto* e = dynamic_cast<UIElement*>(c.get());
                if (e && e->enabled() && e->handlesPointer()) return e;
            }
            if (o == &it->canvas->gameObject()) break;
        }
        // With no handler up to and including the canvas object, the blocker itself is returned,
        // so the touch still does not reach what lies behind.
        return blocker;
    }
    return nullptr;
}

}  // namespace wp
