/*
 * Checks the duration set in the scene and starts the slide once, from start(), leaving the
 * movement itself to TitleTween.
 */
#include "app/ButtonEffects.h"

#include <cmath>
#include <string>

#include "app/TitleTween.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace wp {

WP_COMPONENT(ButtonEffects, t) {
    t.field("delayValue", &ButtonEffects::delayValue);
}

void ButtonEffects::start() {
    float duration = delayValue;
    // Zero is accepted without a log line; -0.5, NaN or infinity is logged and replaced by 0,
    // while delayValue keeps its value.
    if (!std::isfinite(duration) || duration < 0) {
        Log::write("ButtonEffects on '" + gameObject().path() + "': delayValue " +
                   std::to_string(delayValue) + " is not a duration; the button is placed at once");
        duration = 0;
    }
    TitleTween::dropIn(gameObject(), duration, Ease::Linear);
}

}  // namespace wp
