#pragma once
// The settings button: pops and opens the settings at once (no loading screen).
#include "engine/core/Component.h"

namespace wp {

class SettingsBtnScript : public Component {
  public:
    void LoadSettings();
};

}  // namespace wp
