/*
 * Writes one log line per pointer press and keeps no state.
 */
#include "unused/BackgroundTouch.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"

namespace wp {

WP_COMPONENT(BackgroundTouch, t) {
    (void)t;
}

void BackgroundTouch::onPointerDown(Vec2) {
    Log::write("background");
}

}  // namespace wp
