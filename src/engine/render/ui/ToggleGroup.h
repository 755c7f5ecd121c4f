#pragma once
// Makes the toggles that name it one exclusive choice: switching one on switches the others
// off. With "allowSwitchOff" off, touching the toggle that is on leaves it on.
#include <vector>

#include "engine/core/Component.h"

namespace wp {

class Toggle;

class ToggleGroup : public Component {
  public:
    bool allowSwitchOff = false;

    // Called by a toggle of the group that has just been switched on.
    void notifyOn(Toggle& on);
    void add(Toggle& t);
    void remove(Toggle& t);
    const std::vector<Toggle*>& toggles() const { return toggles_; }
    bool anyOn() const;

  private:
    std::vector<Toggle*> toggles_;
};

}  // namespace wp
