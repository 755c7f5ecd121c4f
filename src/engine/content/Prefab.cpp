/*
 * Turns a prefab file into objects in a scene in two steps. buildTree makes the whole tree
 * detached and reports through `keep` whether the builder recorded kept roots; place then
 * positions it and hands its ownership to a parent or a scene. Both instantiate overloads run the
 * steps in that order and differ in how the destination is chosen.
 */
#include "engine/content/Prefab.h"

#include <string>

#include "engine/content/ContentLoader.h"
#include "engine/content/ObjectBuilder.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace wp {

namespace {

std::unique_ptr<GameObject> buildTree(std::string_view path, bool& keep) {
    auto prefab = ContentLoader::instance().prefab(path);
    if (!prefab) return nullptr;  // the loader has said why
    ObjectBuilder builder(std::string(path) + ".json", nullptr);
    builder.queue(*prefab);
    while (!builder.idle())
        if (!builder.build(64)) return nullptr;
    // Has to follow the loop, since a reference may name an object built later than the one
    // holding it.
    if (!builder.resolveReferences()) return nullptr;
    keep = !builder.keptRoots().empty();
    return builder.takeDetached();
}

GameObject* place(std::unique_ptr<GameObject> tree, GameObject* parent, Scene* scene,
                  std::optional<Vec3> position, bool keep) {
    if (position) {
        // Local to the parent-to-be, set before it joins so its components wake in place.
        tree->setLocalPosition(parent ? parent->worldToLocal(*position) : *position);
    }
    GameObject* obj = parent ? parent->addChild(std::move(tree)) : scene->add(std::move(tree));
    // Under a parent the new object is not a root, so `keep` has no effect there.
    if (keep && !parent && World::exists()) World::current().scenes().dontDestroyOnLoad(obj);
    return obj;
}

}  // namespace

GameObject* Prefab::instantiate(std::string_view path, GameObject* parent,
                                std::optional<Vec3> position) {
    // Stays null when a parent is given; place() then does not use it.
    Scene* scene = nullptr;
    if (!parent) {
        scene = World::exists() ? World::current().scenes().activeScene() : nullptr;
        if (!scene) {
            Log::write("Cannot instantiate " + std::string(path) + ": no active scene");
            return nullptr;
        }
    }
    bool keep = false;
    auto tree = buildTree(path, keep);
    if (!tree) return nullptr;
    return place(std::move(tree), parent, scene, position, keep);
}

GameObject* Prefab::instantiate(std::string_view path, Scene& scene, std::optional<Vec3> position) {
    bool keep = false;
    auto tree = buildTree(path, keep);
    if (!tree) return nullptr;
    return place(std::move(tree), nullptr, &scene, position, keep);
}

}  // namespace wp
