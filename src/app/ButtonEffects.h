#pragma once
// Slides a button in: at its first frame the object jumps to world y = 10 (above the top of
// the menu camera's view) and moves back at an even speed to where the scene placed it,
// taking `delayValue` seconds. Buttons given different durations arrive one after another.
// On a canvas it comes from the same height on the screen (see TitleTween).
//
// Scene file:
//
//   {"name": "PlayBtn", "position": [0, -120],
//    "components": [{"type": "Button", "size": [320, 140], ...},
//                   {"type": "ButtonEffects", "delayValue": 1.5}]}
#include "engine/core/Component.h"

namespace wp {

class ButtonEffects : public Component {
  public:
    float delayValue = 1;  // seconds

    void start() override;
};

}  // namespace wp
