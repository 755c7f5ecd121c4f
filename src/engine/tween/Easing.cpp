/*
 * Turns a linear progress value into an eased one with a closed formula for each curve, and maps
 * curves to and from their text names. Evaluation clamps first, so the formulas see only values
 * strictly between 0 and 1 and need not hit the ends exactly themselves. Both name lookups walk
 * the same constant table, so a curve missing from it could be evaluated but not parsed. Nothing
 * here keeps state between calls.
 */
#include "engine/tween/Easing.h"

#include <cctype>
#include <cmath>
#include <numbers>
#include <string>

namespace wp {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;

struct Named {
    std::string_view name;
    Ease ease;
};

// The canonical names, as the content and the game code spell them.
constexpr Named kNames[] = {
    {"linear", Ease::Linear},
    {"easeInQuad", Ease::InQuad},
    {"easeOutQuad", Ease::OutQuad},
    {"easeInOutQuad", Ease::InOutQuad},
    {"easeInCubic", Ease::InCubic},
    {"easeOutCubic", Ease::OutCubic},
    {"easeInOutCubic", Ease::InOutCubic},
    {"easeInSine", Ease::InSine},
    {"easeOutSine", Ease::OutSine},
    {"easeInOutSine", Ease::InOutSine},
    {"easeInExpo", Ease::InExpo},
    {"easeOutExpo", Ease::OutExpo},
    {"easeInOutExpo", Ease::InOutExpo},
    {"easeInBack", Ease::InBack},
    {"easeOutBack", Ease::OutBack},
    {"easeInOutBack", Ease::InOutBack},
    {"easeOutBounce", Ease::OutBounce},
    {"spring", Ease::Spring},
};

std::string lower(std::string_view s) {
    std::string out(s);
    // The cast to unsigned char matters: std::tolower is undefined for negative values, which a
    // plain char can hold for non-ASCII bytes.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Four parabolas of equal steepness; the last three have their low point in the middle of their
// stretch. Because n equals d * d, neighbours meet at exactly 1: at t = 1/d the first gives n / (d
// * d) = 1 and the second n * (0.5 / d)^2 + 0.75 = 0.25 + 0.75 = 1. Changing n or d alone would
// make the curve jump.
float outBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

}  // namespace

float Easing::apply(Ease ease, float t) {
    // Written as a negated test so that NaN, which fails the comparison, also gives 0.
    if (!(t > 0)) return 0;
    // Needed for exactness too: OutExpo's formula would give 1 - 2^-10 here, about 0.999.
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2 - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            const float u = t - 1;
            return u * u * u + 1;
        }
        case Ease::InOutCubic:
            return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
        case Ease::InSine:
            return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InExpo:
            return std::pow(2.0f, 10 * t - 10);
        case Ease::OutExpo:
            return 1 - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2
                            : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
        case Ease::InBack:
            return (kBack + 1) * t * t * t - kBack * t * t;
        case Ease::OutBack: {
            // With u running from -1 to 0, the curve peaks near t = 0.58 at about 1.1, then falls
            // back to 1.
            const float u = t - 1;
            return 1 + (kBack + 1) * u * u * u + kBack * u * u;
        }
        case Ease::InOutBack: {
            constexpr float c = kBack * 1.525f;
            return t < 0.5f ? (std::pow(2 * t, 2.0f) * ((c + 1) * 2 * t - c)) / 2
                            : (std::pow(2 * t - 2, 2.0f) * ((c + 1) * (t * 2 - 2) + c) + 2) / 2;
        }
        case Ease::OutBounce:
            return outBounce(t);
        case Ease::Spring:
            // A damped swing: past the target by about 12% at 0.4, a small dip at 0.8, and
            // the (1 - t) factor lands it exactly on the target at the end.
            return 1 - (1 - t) * std::exp(-4 * t) * std::cos(2.5f * kPi * t);
    }
    return t;
}

std::optional<Ease> Easing::fromName(std::string_view name) {
    std::string wanted = lower(name);
    // "outQuad" becomes "easeoutquad" and matches, while an empty name becomes "ease" and matches
    // nothing. The two names without the prefix must be exempted here or they would never be
    // found.
    if (wanted.rfind("ease", 0) != 0 && wanted != "linear" && wanted != "spring")
        wanted = "ease" + wanted;
    for (const auto& n : kNames)
        if (lower(n.name) == wanted) return n.ease;
    return std::nullopt;
}

std::string_view Easing::name(Ease ease) {
    for (const auto& n : kNames)
        if (n.ease == ease) return n.name;
    return "linear";
}

}  // namespace wp
