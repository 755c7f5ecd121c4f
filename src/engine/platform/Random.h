#pragma once
// The one random generator of the process. Every draw of the game comes from here, so a seed
// fixes a whole question. It is our own xorshift128, not a std:: distribution, so a seed gives
// the same draws on every machine and library version.
//
// Until the first initState() it seeds itself from the low 32 bits of the local clock.
#include <cstdint>

namespace wp {

class Random {
  public:
    static void initState(std::int32_t seed);

    // An integer in [min, max): a draw over (0, 4) gives 0, 1, 2 or 3. With min >= max: min.
    static std::int32_t range(std::int32_t min, std::int32_t max);
    // A float in [min, max); with min >= max: min.
    static float range(float min, float max);
    // A float in [0, 1).
    static float value();
    // The next raw 32 bits.
    static std::uint32_t nextUInt();
};

}  // namespace wp
