#pragma once
// The start scene's one decision: the first launch goes to the pet choice, every later
// launch straight to the main menu. The "Start" entry of the save file marks a launch.
#include "engine/core/Component.h"

namespace wp {

class StartGame : public Component {
  public:
    void awake() override;
};

}  // namespace wp
