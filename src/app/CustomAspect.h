#pragma once
// One row of a ScreenAspectFitter's table: the screen shape it is for and what it changes.
// Written in a scene file as an object inside "customAspects"; keys left out keep their
// defaults:
//
//   {"name": "16:9", "aspect": [16, 9], "cameraSizeChange": 0,
//    "backgroundScaleChange": [0, 0, 0]}
#include <string>

#include "engine/core/Math.h"

namespace wp {

struct CustomAspect {
    std::string name = "Default";
    Vec2 aspect{16, 9};            // x : y
    float cameraSizeChange = 0;    // added to the recorded half-height (or camera z)
    Vec3 backgroundScaleChange{};  // added to the recorded background scale, per axis
    float offsetUI = 0;            // kept for scene files that carry it; nothing reads it
};

}  // namespace wp
