#pragma once
// The main menu's "switch child" button, back to the chooser: it is there only when the
// family has more than one child.
//
//   {"name": "SwitchChildBtn", "components": [..., {"type": "TouchButton", "operation":
//    "LoadTheScene", "stringArg": "ChooseChild"}, {"type": "LoadScene"},
//    {"type": "SwitchChildButton"}]}
#include "engine/core/Component.h"

namespace wp {

class SwitchChildButton : public Component {
  public:
    void awake() override;
};

}  // namespace wp
