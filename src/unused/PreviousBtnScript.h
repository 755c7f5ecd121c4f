#pragma once
// Holds the "previous pet" arrow of the pet screens ("ArrowPreviousBtn") so other components can
// show and hide it. The arrow starts hidden when the preference "pet" is 1 (the first pet).
#include "unused/PetArrowScript.h"

namespace wp {

class PreviousBtnScript : public PetArrowScript<PreviousBtnScript> {
  public:
    static constexpr const char* kScriptName = "PreviousBtnScript";
    static constexpr const char* kArrowName = "ArrowPreviousBtn";
    static constexpr int kHiddenAtPet = 1;
    static inline Ref<GameObject>& leftBtn = arrow;
};

}  // namespace wp
