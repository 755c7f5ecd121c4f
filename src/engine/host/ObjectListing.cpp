#include "engine/host/ObjectListing.h"

#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace wp {

namespace {

using Json = nlohmann::ordered_json;

// Positions to the micro-unit: float noise such as 5.119999885559082 helps no reader.
double tidy(float v) { return std::round(double(v) * 1e6) / 1e6; }

void collect(const GameObject& obj, Json& out) {
    if (obj.isDestroyed()) return;
    out.push_back(ObjectListing::row(obj));
    for (const auto& ch : obj.children()) collect(*ch, out);
}

}  // namespace

Json ObjectListing::row(const GameObject& obj) {
    Json r;
    r["name"] = obj.name();
    r["path"] = obj.path();
    r["active"] = obj.activeInHierarchy();
    r["drawn"] = false;
    const Vec3 p = obj.position();
    const Vec3 s = obj.worldScale();
    r["x"] = tidy(p.x);
    r["y"] = tidy(p.y);
    r["z"] = tidy(p.z);
    r["sx"] = tidy(s.x);
    r["sy"] = tidy(s.y);
    r["sprite"] = nullptr;
    r["text"] = nullptr;
    r["layer"] = nullptr;
    r["order"] = nullptr;
    Json types = Json::array();
    for (const auto& c : obj.components()) types.push_back(std::string(c->typeName()));
    r["components"] = std::move(types);
    r["touchable"] = false;
    return r;
}

Json ObjectListing::rows(World& world) {
    Json out = Json::array();
    for (Scene* scene : world.scenes().loadedScenes())
        for (const auto& root : scene->roots()) collect(*root, out);
    return out;
}

}  // namespace wp
