/*
 * Holds the toggles that have joined, without owning them, and switches the others off when one
 * goes on. Toggles join and leave by themselves as they are enabled and disabled.
 */
#include "engine/render/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/render/ui/Toggle.h"

namespace wp {

WP_COMPONENT(ToggleGroup, t) {
    t.field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
}

void ToggleGroup::add(Toggle& t) {
    // Joining twice keeps a single entry.
    if (std::find(toggles_.begin(), toggles_.end(), &t) == toggles_.end()) toggles_.push_back(&t);
}

void ToggleGroup::remove(Toggle& t) {
    std::erase(toggles_, &t);
}

void ToggleGroup::notifyOn(Toggle& on) {
    const auto members = toggles_;  // switching one off may run code that changes the group
    // Switching off does not call notifyOn() again, so this cannot recurse through the group.
    for (Toggle* t : members)
        if (t != &on && t->isOn()) t->setIsOn(false);
}

bool ToggleGroup::anyOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(), [](Toggle* t) { return t->isOn(); });
}

}  // namespace wp
