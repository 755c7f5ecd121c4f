/*
 * Deactivates its own object on waking when there are fewer than two children; nothing here
 * rechecks later.
 */
#include "app/SwitchChildButton.h"

#include "app/ChildProfiles.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

namespace wp {

WP_COMPONENT(SwitchChildButton, t) {
    (void)t;
}

void SwitchChildButton::awake() {
    if (ChildProfiles::count() < 2) gameObject().setActive(false);
}

}  // namespace wp
