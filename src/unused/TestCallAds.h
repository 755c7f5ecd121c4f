#pragma once
// A test control: its button feeds the ad scheduler the points of eight questions at once.
#include "engine/core/Component.h"

namespace wp {

class TestCallAds : public Component {
  public:
    static constexpr float kPoints = 8.0f;
    void callAds();
};

}  // namespace wp
