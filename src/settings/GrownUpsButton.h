#pragma once
// The grown-ups' button on the main menu: a tap asks the parent gate for "PARENTAREA", and
// only the gate's approval ("PARENTGATERETURN" "parentarea") loads the "GrownUps" scene
// through the loading screen.
//
// Operation: askGate (the button's TouchButton).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"

namespace wp {

class GrownUpsButton : public Component {
  public:
    void askGate();
    void OnParentGateReturn(const std::string& token);

    void onEnable() override;
    void onDisable() override;

  private:
    bool asked_ = false;  // only the request this button made opens the area
};

}  // namespace wp
