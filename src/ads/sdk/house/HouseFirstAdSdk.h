#pragma once
// The first advertising network of the desktop game: interstitials from the advert service
// ("firstNetworkInterstitial" in the services file), shown by AdvertPanel. A load fetches a
// fresh advert with the request's extras as the query; a show opens it and the closed event
// follows the close button.
#include <memory>
#include <string>

#include "ads/sdk/FirstAdSdk.h"
#include "ads/sdk/house/HouseAdvert.h"

namespace wp {

class HouseInterstitialAd : public InterstitialAd {
  public:
    static constexpr const char* kService = "firstNetworkInterstitial";

    explicit HouseInterstitialAd(std::string unitId);
    ~HouseInterstitialAd() override;

    void loadAd(const AdRequest& request) override;
    void show() override;

  private:
    std::string unitId_;
    HouseAdvert loader_;
    std::shared_ptr<const HouseAdvertContent> ready_;
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

class HouseFirstAdSdk : public FirstAdSdk {
  public:
    std::unique_ptr<InterstitialAd> createInterstitial(const std::string& unitId) override {
        return std::make_unique<HouseInterstitialAd>(unitId);
    }
};

}  // namespace wp
