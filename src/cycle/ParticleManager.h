#pragma once
// Celebration bursts: confetti where a right answer was touched, and the four star bursts
// of the end of a question. A burst is a timed routine the caller starts on its own
// component; it places its pieces at once and removes exactly those pieces after its wait,
// so bursts that overlap never take each other's pieces.
//
//   startRoutine(ParticleManager::playParticle("spelling", box->position()));
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace wp {

class ParticleManager {
  public:
    static constexpr const char* kPinkConfetti = "Prefabs/Confetti2DBlastPink(Mobile)";
    static constexpr const char* kBlueConfetti = "Prefabs/Confetti2DBlastBlue(Mobile)";
    static constexpr const char* kYellowStars = "Prefabs/StarsYellow(Mobile)";
    // Every burst stands at this depth, whatever z the caller gives.
    static constexpr float kDepth = -2.5f;

    // The end-of-question stars.
    static constexpr std::string_view kDropDown = "dropdown";

    // `game`: a game key (exact case), whose rules row says which confetti it bursts, or
    // kDropDown; a game without confetti, or any other key, places nothing and the routine
    // ends at once. kDropDown ignores `position`.
    static Routine playParticle(std::string game, Vec3 position);
};

}  // namespace wp
