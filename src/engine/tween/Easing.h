#pragma once
// Easing curves: progress in [0, 1] to eased progress, 0 at 0 and exactly 1 at 1. Spring and
// the Back curves overshoot on the way; Spring swings past the target and settles onto it.
#include <optional>
#include <string_view>

namespace wp {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
    OutBounce,
    Spring,
};

class Easing {
  public:
    static float apply(Ease ease, float t);
    // "linear", "spring", "easeInQuad", "easeOutExpo", ... compared without regard to case;
    // the "ease" prefix may be left out ("outQuad").
    static std::optional<Ease> fromName(std::string_view name);
    static std::string_view name(Ease ease);
};

}  // namespace wp
