#pragma once
// An animation set (animations/NAME.json): named states, each a run of frames (picture and
// duration) and optional transform keys relative to the object's rest pose. A state loops,
// hands over to its "next" state at its end, or holds its last frame.
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace wp {

struct AnimationFrame {
    std::string picture;  // content path
    float duration = 0;
};

// A transform offset at time t: added to the position, multiplying the scale, added to the
// rotation. Members a key leaves out stay neutral.
struct AnimationKey {
    float t = 0;
    Vec2 offset{0, 0};
    Vec2 scale{1, 1};
    float rotation = 0;
};

struct AnimationState {
    std::string name;
    bool loop = false;
    std::string next;  // empty: none
    std::vector<AnimationFrame> frames;
    std::vector<AnimationKey> keys;
    float length = 0;  // the frames' total, or the last key's t when that is later

    // The frame shown at time t (clamped to the state); -1 when there are no frames.
    int frameAt(float t) const;
    // The transform keys interpolated linearly at time t (neutral when there are none).
    AnimationKey poseAt(float t) const;
};

class AnimationSet {
  public:
    // Loads and checks a set from the content; nullptr after one log line naming the file.
    static std::shared_ptr<const AnimationSet> load(std::string_view path);
    // Checks a parsed set strictly: unknown keys, wrong types, negative durations, keys out
    // of order and a "next" or "default" naming no state are errors. `source` names it.
    static std::shared_ptr<const AnimationSet> parse(const nlohmann::json& j,
                                                     std::string_view source, std::string& error);

    std::string source;        // the content path it came from
    std::string defaultState;  // may be empty
    std::map<std::string, AnimationState, std::less<>> states;

    const AnimationState* find(std::string_view name) const;
};

}  // namespace wp
