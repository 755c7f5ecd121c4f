#pragma once
// The rating prompt: five stars for a grown-up to give. Its panel opens on "RATEUSPOPUP"
// (and closes an open parent gate, which would otherwise sit over it); the rate button then
// asks the gate for the feedback mail (one to three stars, or none touched) or for this
// app's page in the store (four or five stars).
//
//   goRateStar(n), n 0..4   star 0 and stars 1..n lit, the rest unlit; rateNum = n
//                           (any other n only sets rateNum)
//   RateBtn                 rateNum 0..2: "PARENTGATE" "CONTACTUS"; 3..4: "PARENTGATE" "RATING"
//   hideRatePopup           the panel closes
// The stars keep their look and rateNum between showings.
//
// Scene fields: "RateUsPanel", "stars" (five objects with an Image, left to right),
// "fillStar", "emptyStar" (pictures). Operations: goRateStar (int), RateBtn, hideRatePopup.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"

namespace wp {

class RatePopup : public Component {
  public:
    static constexpr int kStars = 5;

    // Set in the scene.
    ObjectRef RateUsPanel;
    std::vector<ObjectRef> stars;
    std::string fillStar;
    std::string emptyStar;

    // The last star touched, 0 to 4; 0 also when none was touched yet.
    std::int32_t rateNum = 0;

    void OnShowRatePopup();
    void goRateStar(int numStar);
    void RateBtn();
    void hideRatePopup();

    void awake() override;
    void onEnable() override;
    void onDisable() override;

  private:
    void showStar(int index, bool lit);
};

}  // namespace wp
