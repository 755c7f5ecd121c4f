#pragma once
// What the game decider asks of the ad scheduler before every question. The scheduler's
// component on the scene object "AdManager" implements it:
//
//   class AdManager : public Component, public AdCheck { bool OnCheckAds() override; ... };
//
// True means an advert is being shown now: no question may be set up, and the scheduler
// calls GameDecider::decideWhichGame() again once the advert has closed. False: go on.
namespace wp {

class AdCheck {
  public:
    static constexpr const char* kObjectName = "AdManager";

    virtual ~AdCheck() = default;
    virtual bool OnCheckAds() = 0;
};

}  // namespace wp
