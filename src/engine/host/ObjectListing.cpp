#include "engine/host/ObjectListing.h"

#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/input/Physics2D.h"
#include "engine/render/AnimationPlayer.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderInfo.h"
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
    if (auto* anim = obj.getComponent<AnimationPlayer>()) r["anim"] = anim->currentState();
    return r;
}

Json ObjectListing::rows(World& world) {
    Json out = Json::array();
    for (Scene* scene : world.scenes().loadedScenes())
        for (const auto& root : scene->roots()) collect(*root, out);
    return out;
}

}  // namespace wp
