#include "engine/platform/Random.h"

#include "engine/platform/LocalClock.h"

namespace wp {

namespace {

struct State {
    std::uint32_t x = 0, y = 0, z = 0, w = 0;
    bool seeded = false;
};

State& state() {
    static State s;
    return s;
}

void seed(State& s, std::int32_t seedValue) {
    // Each word from the previous one by the multiplier of the classic MT initialiser; the
    // chain never leaves all four words zero.
    s.x = static_cast<std::uint32_t>(seedValue);
    s.y = s.x * 1812433253u + 1u;
    s.z = s.y * 1812433253u + 1u;
    s.w = s.z * 1812433253u + 1u;
    s.seeded = true;
}

}  // namespace

void Random::initState(std::int32_t seedValue) {
    seed(state(), seedValue);
}

std::uint32_t Random::nextUInt() {
    State& s = state();
    if (!s.seeded)
        seed(s, static_cast<std::int32_t>(static_cast<std::uint32_t>(LocalClock::ticks())));
    const std::uint32_t t = s.x ^ (s.x << 11);
    s.x = s.y;
    s.y = s.z;
    s.z = s.w;
    s.w = s.w ^ (s.w >> 19) ^ t ^ (t >> 8);
    return s.w;
}

std::int32_t Random::range(std::int32_t min, std::int32_t max) {
    if (min >= max) return min;
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Multiply-shift maps 32 random bits onto the span without a modulo's bias towards 0.
    const std::uint64_t offset = (static_cast<std::uint64_t>(nextUInt()) * span) >> 32;
    return static_cast<std::int32_t>(static_cast<std::int64_t>(min) +
                                     static_cast<std::int64_t>(offset));
}

float Random::value() {
    // 24 bits: every value is exact in a float and below 1.
    return static_cast<float>(nextUInt() >> 8) * (1.0f / 16777216.0f);
}

float Random::range(float min, float max) {
    if (!(min < max)) return min;
    const float v = min + (max - min) * value();
    return v < max ? v : min;  // rounding can land on max for wide ranges
}

}  // namespace wp
