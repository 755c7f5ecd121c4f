/*
 * Adds clamped steps to the running time: a dt of 0.5 counts as 0.1, a negative one as 0.
 */
#include "engine/core/Clock.h"

#include <algorithm>

namespace wp {

void Clock::advance(double dt) {
    delta_ = std::clamp(dt, 0.0, kMaxStep);
    time_ += delta_;
    ++frames_;
}

}  // namespace wp
