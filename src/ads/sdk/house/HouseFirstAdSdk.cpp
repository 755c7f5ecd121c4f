/*
 * Keeps at most one loaded interstitial in ready_: loadAd() fills it and show() takes it out, so a
 * loaded advert is shown once. A load answers through OnAdLoaded or OnAdFailedToLoad, the panel's
 * closing through OnAdClosed.
 */
#include "ads/sdk/house/HouseFirstAdSdk.h"

#include "ads/sdk/house/AdvertPanel.h"
#include "engine/core/Log.h"

namespace wp {

HouseInterstitialAd::HouseInterstitialAd(std::string unitId) : unitId_(std::move(unitId)) {}

HouseInterstitialAd::~HouseInterstitialAd() = default;

void HouseInterstitialAd::loadAd(const AdRequest& request) {
    auto extras = request.extras;
    // Set on a copy, replacing any "unit" the request already carried.
    extras["unit"] = unitId_;
    loader_.load(kService, HouseAdvertKind::Interstitial, extras,
                 [this](std::shared_ptr<HouseAdvertContent> advert, const std::string& error) {
                     if (!advert) {
                         OnAdFailedToLoad.raise("house advert: " + error);
                         return;
                     }
                     ready_ = std::move(advert);
                     OnAdLoaded.raise();
                 });
}

void HouseInterstitialAd::show() {
    if (!ready_) {
        Log::write("house advert: no interstitial loaded to show");
        return;
    }
    auto advert = std::move(ready_);
    ready_.reset();
    // The panel can outlive this object, so its callback checks a weak token before touching it.
    // The load callback needs none, because destroying loader_ cancels the request.
    std::weak_ptr<char> alive = alive_;
    AdvertPanel::open(advert, [this, alive] {
        if (!alive.expired()) OnAdClosed.raise();
    });
}

}  // namespace wp
