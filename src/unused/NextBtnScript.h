#pragma once
// Holds the "next pet" arrow of the pet screens ("ArrowNextBtn") so other components can show and
// hide it. The arrow starts hidden when the preference "pet" is 4 (the last pet).
#include "unused/PetArrowScript.h"

namespace wp {

class NextBtnScript : public PetArrowScript<NextBtnScript> {
  public:
    static constexpr const char* kScriptName = "NextBtnScript";
    static constexpr const char* kArrowName = "ArrowNextBtn";
    static constexpr int kHiddenAtPet = 4;
    static inline Ref<GameObject>& rightBtn = arrow;
};

}  // namespace wp
