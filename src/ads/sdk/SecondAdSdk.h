#pragma once
// The second advertising network as the game sees it: interstitial and video adverts by
// placement identifier, one event callback per kind. This is the whole surface
// SuperAwesomeScript uses; a phone build puts the network's own SDK behind it, the desktop
// game the house-advert network, the tests a recording fake.
//
// Callbacks are called on the main loop.
#include <cstdint>
#include <functional>

namespace wp {

enum class SecondAdEvent {
    Loaded,
    FailedToLoad,
    Shown,
    FailedToShow,
    Closed,
    Clicked,  // reported by some networks; the game ignores it
};

class SecondAdSdk {
  public:
    using Callback = std::function<void(std::int32_t placementId, SecondAdEvent event)>;

    virtual ~SecondAdSdk() = default;

    virtual void enableTestModeInterstitial() = 0;
    virtual void enableTestModeVideo() = 0;
    virtual void setOrientationLandscapeInterstitial() = 0;
    virtual void setOrientationLandscapeVideo() = 0;
    virtual void enableCloseButtonVideo() = 0;

    virtual void loadInterstitial(std::int32_t placementId) = 0;
    virtual void loadVideo(std::int32_t placementId) = 0;
    virtual void setCallbackInterstitial(Callback callback) = 0;
    virtual void setCallbackVideo(Callback callback) = 0;
    virtual void playInterstitial(std::int32_t placementId) = 0;
    virtual void playVideo(std::int32_t placementId) = 0;
};

}  // namespace wp
