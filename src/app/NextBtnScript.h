#pragma once
// Holds the "next pet" arrow of the pet screens ("ArrowNextBtn") so other components can show and
// hide it. The arrow starts hidden when the preference "pet" is 4 (the last pet).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SingleInstance.h"

namespace wp {

class NextBtnScript : public Component, public SingleInstance<NextBtnScript> {
  public:
    static constexpr const char* kArrowName = "ArrowNextBtn";
    static inline Ref<GameObject> rightBtn;

    void showBtn();
    void hideBtn();

    void awake() override;
};

}  // namespace wp
