#pragma once
// Adapter of the first advertising network (full-screen interstitials; banner hooks), on
// the scheduler's object "AdManager". It fills the scheduler's hooks when activated, keeps
// track of whether an interstitial is loaded, shows it on request, loads the next one 3 s
// after each show, and reports every closed advert through AdsClosed.
//
// Banners: the operations exist so the scheduler's banner choice has a target; none of them
// puts anything on the screen, and BannerNotLoaded is never raised.
#include <memory>
#include <string>

#include "ads/sdk/FirstAdSdk.h"
#include "engine/core/Component.h"
#include "engine/core/Hook.h"

namespace wp {

// What the advert SDK layer can ask of an adapter; no part of the game calls it.
class AdSDKInterface {
  public:
    virtual ~AdSDKInterface() = default;
    virtual void cacheInterstitual() = 0;
    virtual void ifNoInterstitual() = 0;
};

class AdmobController : public Component, public AdSDKInterface {
  public:
    static constexpr double kReloadAfterShowSeconds = 3.0;

    std::string admobAndroidBanner;        // a setting
    std::string admobAndroidInterstitual;  // a setting
    bool admobInterstitualReceived = false;
    bool canStartBanner = false;
    std::string adUnitId_Banner;
    std::string adUnitId_Interstitial;
    AdRequest request_Interstitial;
    std::unique_ptr<InterstitialAd> interstitial;
    bool isSetup = false;

    static inline Hook<> InterstitualNotLoaded{"InterstitualNotLoaded"};
    static inline Hook<> InterstitualIsLoaded{"InterstitualIsLoaded"};
    static inline Hook<> BannerNotLoaded{"BannerNotLoaded"};
    static inline Hook<> AdsClosed{"AdsClosed"};

    // On the scheduler's hooks.
    void HandleLoadAdmobInterstitual();
    void HandleInitAds();
    void HandleShowAdmobInterstitual();
    void HandleStartBanners();
    void HandleDestoryBanners();
    // Called by the scheduler around an advert.
    void OnTempShowBanner();
    void OnTempHideBanner();

    // The SDK's events.
    void HandleinterstitialReceivedAdEvent();
    void HandleinterstitialFailReceivedAdEvent(const std::string& message);
    void OnInterstitialClosedHandler();

    void cacheInterstitual() override;
    void ifNoInterstitual() override;

    void onEnable() override;
    void onDisable() override;

  private:
    void OnSetupAdmob();
    Routine callLoadInterstitual();
};

}  // namespace wp
