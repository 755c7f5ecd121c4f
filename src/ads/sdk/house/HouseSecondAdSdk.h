#pragma once
// The second advertising network of the desktop game: interstitials and videos from the
// advert service ("secondNetworkInterstitial", "secondNetworkVideo" in the services file),
// shown by AdvertPanel, with the events of SecondAdSdk. Test mode, orientation and the
// video close button are the panel's own way already.
//
// A load of a kind that is already loaded reports it loaded again at once (the adapter keeps
// one flag for both kinds). A load that follows a failed one of its kind waits: within
// kRetryAfterSeconds of the failure it is dropped (logged), so a failing service is not asked
// again every frame.
#include <cstdint>
#include <memory>

#include "ads/sdk/SecondAdSdk.h"
#include "ads/sdk/house/HouseAdvert.h"

namespace wp {

class HouseSecondAdSdk : public SecondAdSdk {
  public:
    static constexpr const char* kInterstitialService = "secondNetworkInterstitial";
    static constexpr const char* kVideoService = "secondNetworkVideo";
    static constexpr double kRetryAfterSeconds = 10;

    HouseSecondAdSdk();
    ~HouseSecondAdSdk() override;

    void enableTestModeInterstitial() override {}
    void enableTestModeVideo() override {}
    void setOrientationLandscapeInterstitial() override {}
    void setOrientationLandscapeVideo() override {}
    void enableCloseButtonVideo() override {}

    void loadInterstitial(std::int32_t placementId) override;
    void loadVideo(std::int32_t placementId) override;
    void setCallbackInterstitial(Callback callback) override;
    void setCallbackVideo(Callback callback) override;
    void playInterstitial(std::int32_t placementId) override;
    void playVideo(std::int32_t placementId) override;

  private:
    struct Kind {
        HouseAdvertKind kind;
        const char* service;
        HouseAdvert loader;
        std::shared_ptr<const HouseAdvertContent> ready;
        Callback callback;
        double failedAt = -1;
    };
    void load(Kind& k, std::int32_t placementId);
    void play(Kind& k, std::int32_t placementId);
    static void report(Kind& k, std::int32_t placementId, SecondAdEvent e);

    Kind interstitial_;
    Kind video_;
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace wp
