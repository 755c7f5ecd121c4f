#pragma once
// Adapter of the second advertising network (full-screen interstitials and videos; banner
// hooks), on the scheduler's object "AdManager". One flag, canShowAds, says an advert of
// either kind is loaded and unused. Every show, every shown event and every failure starts
// a new load of the same kind while online; offline it loads nothing but still installs
// the SDK's callbacks. A closed advert, or one that failed to show, is reported through
// AdsClosed so the waiting question is started. "SUPERAWESOMEVIDEOSHOWN" and
// "SUPERAWESOMEINTERSTITIALSHOWN" are posted at the SDK's shown event, once the advert is on
// the screen.
#include <cstdint>

#include "ads/sdk/SecondAdSdk.h"
#include "engine/core/Component.h"
#include "engine/core/Hook.h"

namespace wp {

class SuperAwesomeScript : public Component {
  public:
    std::int32_t placementIdBanner = 0;  // settings on the scene
    std::int32_t placementIdInterstitial = 0;
    std::int32_t placementIdVideo = 0;
    bool TestMode = true;
    bool canShowAds = false;
    bool IsNetworkAvail = false;

    static inline Hook<> SAInterstitualNotLoaded{"SAInterstitualNotLoaded"};
    static inline Hook<> SAVideoNotLoaded{"SAVideoNotLoaded"};
    static inline Hook<> AdsClosed{"AdsClosed"};

    // On the scheduler's hooks.
    void ShowSuperABanner();
    void ShowSuperAInterstitial();
    void OnShowSuperAVideo();
    void OnLoadDSAVideoAds();
    void OnLoadSAInterstitial();
    // Called by the scheduler around an advert.
    void OnTEmpShowBannerAds();
    void OnTEmpHideBannerAds();

    void OnNetWorkCheck(bool online);
    // The SDK's events, for either kind.
    void OnAdEvent(std::int32_t placementId, SecondAdEvent event, bool video);

    void onEnable() override;
    void onDisable() override;

  private:
    void OnLoadAll();
    SecondAdSdk::Callback callbackFor(bool video);
};

}  // namespace wp
