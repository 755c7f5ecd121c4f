/*
 * Owns a scene's root objects and looks objects up by name or path. Objects join through add,
 * which sets their scene and wakes them if the scene is live; takeRoot hands a root out again
 * without freeing it, and leaves setting its new scene to the caller.
 */
#include "engine/core/Scene.h"

#include <algorithm>
#include <functional>

#include "engine/core/World.h"

namespace wp {

Scene::~Scene() {
    roots_.clear();
    held_.clear();
}

void Scene::holdContent(std::shared_ptr<const void> content) {
    if (!content) return;
    const void* key = content.get();
    held_.try_emplace(key, std::move(content));
}

GameObject* Scene::add(std::unique_ptr<GameObject> obj) {
    GameObject* raw = obj.get();
    raw->parent_ = nullptr;
    roots_.push_back(std::move(obj));
    // The scene is set before waking, so components that ask for it while they wake find it in
    // place.
    raw->setSceneRecursive(this);
    if (live_ && World::exists() && raw->activeSelf()) World::current().objectActivated(*raw);
    return raw;
}

GameObject* Scene::createObject(std::string name) {
    return add(std::make_unique<GameObject>(std::move(name)));
}

std::unique_ptr<GameObject> Scene::takeRoot(GameObject* obj) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [obj](auto& p) { return p.get() == obj; });
    if (it == roots_.end()) return nullptr;
    std::unique_ptr<GameObject> out = std::move(*it);
    roots_.erase(it);
    return out;
}

// Searches depth first in root order. Unless includeInactive is set, an inactive object hides its
// whole subtree.
GameObject* Scene::find(std::string_view name, bool includeInactive) const {
    std::function<GameObject*(GameObject&)> walk = [&](GameObject& o) -> GameObject* {
        if (!includeInactive && !o.activeSelf()) return nullptr;
        // An object destroyed this frame is already gone as far as lookups go.
        if (o.isDestroyed()) return nullptr;
        if (o.name() == name) return &o;
        for (auto& c : o.children())
            if (auto* f = walk(*c)) return f;
        return nullptr;
    };
    for (auto& r : roots_)
        if (auto* f = walk(*r)) return f;
    return nullptr;
}

GameObject* Scene::findPath(std::string_view path) const {
    // "A/B/C" picks the roots named A and hands each "B/C" until one finds it; without a slash the
    // first root of that name is the result.
    const size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (auto& r : roots_) {
        if (r->name() != first) continue;
        if (slash == std::string_view::npos) return r.get();
        if (auto* f = r->findPath(path.substr(slash + 1))) return f;
    }
    return nullptr;
}

}  // namespace wp
