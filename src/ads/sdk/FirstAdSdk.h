#pragma once
// The first advertising network as the game sees it: full-screen interstitial adverts,
// created per unit identifier, loaded with a request and shown. This is the whole surface
// AdmobController uses; a phone build puts the network's own SDK behind it, the desktop
// game the house-advert network, the tests a recording fake.
//
// Events arrive on the main loop, through the hooks of the interstitial object.
#include <map>
#include <memory>
#include <string>

#include "engine/core/Hook.h"

namespace wp {

// What a load asks for; extras are key-value pairs the network passes on
// ("max_ad_content_rating" = "G").
struct AdRequest {
    std::map<std::string, std::string> extras;
};

class InterstitialAd {
  public:
    virtual ~InterstitialAd() = default;

    Hook<> OnAdLoaded{"OnAdLoaded"};
    Hook<const std::string&> OnAdFailedToLoad{"OnAdFailedToLoad"};  // the network's message
    Hook<> OnAdClosed{"OnAdClosed"};

    virtual void loadAd(const AdRequest& request) = 0;
    virtual void show() = 0;
};

class FirstAdSdk {
  public:
    virtual ~FirstAdSdk() = default;
    virtual std::unique_ptr<InterstitialAd> createInterstitial(const std::string& unitId) = 0;
};

}  // namespace wp
