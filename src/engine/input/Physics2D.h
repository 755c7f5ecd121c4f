#pragma once
// Point queries against the colliders of every loaded scene.
#include <functional>
#include <vector>

#include "engine/core/Math.h"

namespace wp {

class GameObject;

class Physics2D {
  public:
    // Where an object stands in drawing order: later (greater) keys draw on top.
    struct DrawKey {
        int layer = 0;  // rank of its sorting layer
        int order = 0;  // order in layer
        auto operator<=>(const DrawKey&) const = default;
    };
    using DrawKeyFn = std::function<DrawKey(const GameObject&)>;

    // The objects whose enabled colliders contain the point, on active objects, in the
    // order a touch meets them: smallest z first; at equal z the one drawn later (by the
    // draw key, then by scene order) first.
    static std::vector<GameObject*> overlapPoint(Vec2 world);
    // The first of overlapPoint, or nullptr.
    static GameObject* hit(Vec2 world);

    // An active, live object with an enabled collider.
    static bool isTouchable(const GameObject& obj);

    // Replaces how an object's draw key is found (by default: the sorting layer and order
    // of its own SpriteRenderer or TextRenderer; none counts as "Default", order 0).
    static void setDrawKey(DrawKeyFn fn);
};

}  // namespace wp
