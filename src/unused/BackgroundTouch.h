#pragma once
// Notes a touch on the background in the log (its object needs a collider); nothing else.
#include "engine/core/Component.h"

namespace wp {

class BackgroundTouch : public Component {
  public:
    void onPointerDown(Vec2 world) override;
};

}  // namespace wp
