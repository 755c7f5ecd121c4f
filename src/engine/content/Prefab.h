#pragma once
// Makes objects from prefab files (prefabs/NAME.json) while the game runs. The whole tree
// is built and its fields set before it joins the scene, so its components wake with
// every field in place. A missing or faulty prefab gives nullptr after one log line.
#include <optional>
#include <string_view>

#include "engine/core/Math.h"

namespace wp {

class GameObject;
class Scene;

class Prefab {
  public:
    // Under `parent`, or as a root of the active scene when parent is null. `position`, when
    // given, is the world position of the new object (otherwise the prefab's own, local).
    static GameObject* instantiate(std::string_view path, GameObject* parent = nullptr,
                                   std::optional<Vec3> position = std::nullopt);
    // As a root of `scene`.
    static GameObject* instantiate(std::string_view path, Scene& scene,
                                   std::optional<Vec3> position = std::nullopt);
};

}  // namespace wp
