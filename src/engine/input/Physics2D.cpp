/*
 * Finds the objects under a world point and ranks them by which one a touch meets first. A query
 * walks the tree of each loaded scene from its roots, gathers a candidate for each object with a
 * matching collider, then sorts the candidates by depth, draw key and visit order. The draw key
 * comes from one replaceable function shared by all queries, or from the object's own renderer
 * while none is set.
 */
#include "engine/input/Physics2D.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"

namespace wp {

namespace {

Physics2D::DrawKeyFn& drawKey() {
    static Physics2D::DrawKeyFn fn;
    return fn;
}

int layerRank(const std::string& name) {
    // A layer name without an index ranks as the default layer.
    const int i = SortingLayers::indexOf(name);
    return i >= 0 ? i : SortingLayers::indexOf(SortingLayers::kDefault);
}

// How the object's own renderer is sorted for drawing.
Physics2D::DrawKey rendererKey(const GameObject& obj) {
    if (auto* s = obj.getComponent<SpriteRenderer>()) return {layerRank(s->layer), s->order};
    if (auto* t = obj.getComponent<TextRenderer>()) return {layerRank(t->layer), t->order};
    return {layerRank(SortingLayers::kDefault), 0};
}

struct Candidate {
    GameObject* obj;
    float z;
    Physics2D::DrawKey key;
    size_t sceneOrder;
};

void collect(GameObject& obj, Vec2 world, std::vector<Candidate>& out, size_t& counter) {
    // Returning here skips the whole subtree, so the children of an inactive object are not tested
    // either.
    if (!obj.activeSelf() || obj.isDestroyed()) return;
    // Numbers run parent before children, and the shared counter carries on across roots and
    // scenes.
    const size_t order = counter++;
    for (const auto& c : obj.components()) {
        auto* box = dynamic_cast<BoxCollider2D*>(c.get());
        if (box && box->enabled() && !box->isDestroyed() && box->contains(world)) {
            const Physics2D::DrawKey key = drawKey() ? drawKey()(obj) : rendererKey(obj);
            out.push_back({&obj, obj.position().z, key, order});
            // One matching box is enough; an object with several is listed once.
            break;
        }
    }
    for (const auto& ch : obj.children()) collect(*ch, world, out, counter);
}

}  // namespace

std::vector<GameObject*> Physics2D::overlapPoint(Vec2 world) {
    std::vector<Candidate> found;
    if (World::exists()) {
        size_t counter = 0;
        for (Scene* s : World::current().scenes().loadedScenes())
            for (const auto& r : s->roots()) collect(*r, world, found, counter);
    }
    // At equal z, keys {1, 0} and {0, 5} put the first ahead, because layer is compared before
    // order.
    std::stable_sort(found.begin(), found.end(), [](const Candidate& a, const Candidate& b) {
        if (a.z != b.z) return a.z < b.z;
        if (a.key != b.key) return a.key > b.key;
        return a.sceneOrder > b.sceneOrder;
    });
    std::vector<GameObject*> out;
    out.reserve(found.size());
    for (auto& c : found) out.push_back(c.obj);
    return out;
}

GameObject* Physics2D::hit(Vec2 world) {
    auto all = overlapPoint(world);
    return all.empty() ? nullptr : all.front();
}

bool Physics2D::isTouchable(const GameObject& obj) {
    // Unlike collect(), this starts at the object itself, so it has to ask about the ancestors'
    // active state too.
    if (!obj.activeInHierarchy() || obj.isDestroyed()) return false;
    for (const auto& c : obj.components()) {
        auto* box = dynamic_cast<BoxCollider2D*>(c.get());
        if (box && box->enabled() && !box->isDestroyed()) return true;
    }
    return false;
}

// An empty function brings back the renderer-based key.
void Physics2D::setDrawKey(DrawKeyFn fn) {
    drawKey() = std::move(fn);
}

}  // namespace wp
