#pragma once
// The rows of the control protocol's `objects` answer: every live object of every loaded
// scene (inactive ones too), depth first in scene order.
#include <nlohmann/json.hpp>

namespace wp {

class GameObject;
class World;

class ObjectListing {
  public:
    static nlohmann::ordered_json rows(World& world);
    // name, path, active, drawn, x, y, z, sx, sy, sprite, text, layer, order, components,
    // touchable, and anim for an object with an animation player. A UI element's x and y
    // are the world point where the centre of its rectangle shows (z 0); sprite, text, layer
    // and order are null when the object has none (layer "UI" for canvas elements).
    static nlohmann::ordered_json row(const GameObject& obj);
};

}  // namespace wp
