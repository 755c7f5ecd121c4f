#include "engine/host/ObjectListing.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/input/KeyFocus.h"
#include "engine/input/Physics2D.h"
#include "engine/render/AnimationPlayer.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderInfo.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/ui/Canvas.h"
#include "engine/render/ui/UIElement.h"

namespace wp {

namespace {

using Json = nlohmann::ordered_json;

// Positions to the micro-unit: float noise such as 5.119999885559082 helps no reader.
double tidy(float v) {
    return std::round(double(v) * 1e6) / 1e6;
}

Json orNull(const std::string& v) {
    return v.empty() ? Json(nullptr) : Json(v);
}

Json corners(Vec2 a, Vec2 b) {
    return Json::array({tidy(std::min(a.x, b.x)), tidy(std::min(a.y, b.y)),
                        tidy(std::max(a.x, b.x)), tidy(std::max(a.y, b.y))});
}

// The world rectangle that an object's enabled collider covers.
std::optional<Json> touchBox(const GameObject& obj) {
    const auto* box = obj.getComponent<BoxCollider2D>();
    if (!box || !box->enabled()) return std::nullopt;
    const Vec2 c = box->worldCenter();
    const Vec3 s = obj.worldScale();
    const Vec2 half{std::fabs(box->size.x * s.x) / 2, std::fabs(box->size.y * s.y) / 2};
    return corners({c.x - half.x, c.y - half.y}, {c.x + half.x, c.y + half.y});
}

// The world rectangle an object is drawn over: its picture, its text, or its rectangle on a
// canvas.
std::optional<Json> drawnBox(const GameObject& obj) {
    if (UIElement::hasElement(obj)) {
        const Canvas* canvas = Canvas::canvasOf(obj);
        const auto rect = Canvas::rectOf(obj);
        const Camera* cam = Camera::main();
        if (!canvas || !rect || !cam) return std::nullopt;
        const auto world = [&](Vec2 local) {
            return cam->screenToWorld(canvas->canvasToScreen(rect->toCanvas(local)));
        };
        return corners(world(rect->localMin), world(rect->localMin + rect->localSize));
    }
    Bounds b;
    if (auto* sprite = obj.getComponent<SpriteRenderer>())
        b = sprite->bounds();
    else if (auto* text = obj.getComponent<TextRenderer>())
        b = text->bounds();
    if (b.empty()) return std::nullopt;
    return corners(b.min(), b.max());
}

void collect(const GameObject& obj, Json& out) {
    if (obj.isDestroyed()) return;
    out.push_back(ObjectListing::row(obj));
    for (const auto& ch : obj.children()) collect(*ch, out);
}

}  // namespace

Json ObjectListing::row(const GameObject& obj) {
    const RenderInfo info = renderInfo(obj);
    const bool active = obj.activeInHierarchy();

    Json r;
    r["name"] = obj.name();
    r["path"] = obj.path();
    r["active"] = active;
    r["drawn"] = active && info.drawn;
    Vec3 p = obj.position();
    // A UI element's transform is in canvas units; its place in the world is where its
    // rectangle's centre shows, so a row's x and y can be tapped like any other.
    if (active && UIElement::hasElement(obj)) {
        if (auto screen = uiCenterScreen(obj)) {
            const Camera* cam = Camera::main();
            p = Vec3(cam ? cam->screenToWorld(*screen) : *screen, 0);
        }
    }
    const Vec3 s = obj.worldScale();
    r["x"] = tidy(p.x);
    r["y"] = tidy(p.y);
    r["z"] = tidy(p.z);
    r["sx"] = tidy(s.x);
    r["sy"] = tidy(s.y);
    r["sprite"] = orNull(info.sprite);
    r["text"] = orNull(info.text);
    r["layer"] = orNull(info.layer);
    r["order"] = info.layer.empty() ? Json(nullptr) : Json(info.order);
    Json types = Json::array();
    for (const auto& c : obj.components()) types.push_back(std::string(c->typeName()));
    r["components"] = std::move(types);
    r["touchable"] = Physics2D::isTouchable(obj);
    // Where it takes touches and where it is drawn, as [x0, y0, x1, y1] in world units.
    if (active) {
        if (auto box = touchBox(obj)) r["box"] = *box;
        if (info.drawn)
            if (auto drawn = drawnBox(obj)) r["bounds"] = *drawn;
    }
    if (auto* anim = obj.getComponent<AnimationPlayer>()) r["anim"] = anim->currentState();
    // What the main camera shows, so a screenshot's pixels can be told apart by world place.
    if (const Camera* cam = Camera::main(); cam && &cam->gameObject() == &obj) {
        const Vec2 c = cam->center(), half{cam->halfWidth(), cam->viewHalfHeight()};
        r["view"] = corners({c.x - half.x, c.y - half.y}, {c.x + half.x, c.y + half.y});
    }
    if (&obj == KeyFocus::instance().focused()) r["focused"] = true;
    return r;
}

Json ObjectListing::rows(World& world) {
    Json out = Json::array();
    for (Scene* scene : world.scenes().loadedScenes())
        for (const auto& root : scene->roots()) collect(*root, out);
    return out;
}

}  // namespace wp
