#pragma once
// A rectangle that takes touches for its object. Size and offset are in the object's local
// units, so the box scales and turns with the object: a card face scaled to 0 wide has no
// area and takes no taps. Scene fields: "size" [w, h] (default 1 x 1), "offset" [x, y],
// "enabled".
#include "engine/core/Component.h"

namespace wp {

class BoxCollider2D : public Component {
  public:
    Vec2 size{1, 1};
    Vec2 offset{0, 0};

    // True when the world point lies inside the box (ignores the enabled and active flags).
    bool contains(Vec2 world) const;
    // The box's centre in world units.
    Vec2 worldCenter() const;
    // Sizes the box to the picture of the object's SpriteRenderer (no offset); false when
    // there is no sprite or its picture is an empty slot.
    bool fitToPicture();
};

}  // namespace wp
