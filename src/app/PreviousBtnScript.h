#pragma once
// Holds the "previous pet" arrow of the pet screens ("ArrowPreviousBtn") so other components can
// show and hide it. The arrow starts hidden when the preference "pet" is 1 (the first pet).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SingleInstance.h"

namespace wp {

class PreviousBtnScript : public Component, public SingleInstance<PreviousBtnScript> {
  public:
    static constexpr const char* kArrowName = "ArrowPreviousBtn";
    static inline Ref<GameObject> leftBtn;

    void showBtn();
    void hideBtn();

    void awake() override;
};

}  // namespace wp
