/*
 * Serves two kinds of advert, interstitial and video, through the same load() and play(), each
 * working on its own Kind record. An advert goes from the record's loader into ready, and from
 * there into an AdvertPanel, while report() passes the events to the callback set for that kind.
 * The kinds load independently but share the one panel, so only one advert can be on show.
 */
#include "ads/sdk/house/HouseSecondAdSdk.h"

#include <string>

#include "ads/sdk/house/AdvertPanel.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace wp {

namespace {
double now() {
    return World::exists() ? World::current().clock().time() : 0;
}
}  // namespace

HouseSecondAdSdk::HouseSecondAdSdk()
    : interstitial_{HouseAdvertKind::Interstitial, kInterstitialService, {}, {}, {}, -1},
      video_{HouseAdvertKind::Video, kVideoService, {}, {}, {}, -1} {}

HouseSecondAdSdk::~HouseSecondAdSdk() = default;

void HouseSecondAdSdk::report(Kind& k, std::int32_t placementId, SecondAdEvent e) {
    if (k.callback) k.callback(placementId, e);
}

void HouseSecondAdSdk::load(Kind& k, std::int32_t placementId) {
    // The adapter's one flag for both kinds can be cleared by the other kind's failure while
    // this advert waits; a load of what is already here says so again.
    if (k.ready) return report(k, placementId, SecondAdEvent::Loaded);
    // Dropped without an event; the running load will report, with the placement it was started
    // with.
    if (k.loader.loading()) return;
    // A negative failedAt means no failure to wait for. After a failure at 100 s, a load at 104 s
    // is dropped and one at 110 s goes out. The last comparison lifts the wait if the clock reads
    // earlier than the failure, as it does when now() falls back to 0.
    if (k.failedAt >= 0 && now() - k.failedAt < kRetryAfterSeconds && now() >= k.failedAt) {
        Log::write(std::string("house advert: ") + k.service +
                   " failed a moment ago; not asked again yet");
        return;
    }
    std::weak_ptr<char> alive = alive_;
    k.loader.load(k.service, k.kind, {{"max_ad_content_rating", "G"}},
                  [&k, placementId, alive](std::shared_ptr<HouseAdvertContent> advert,
                                           const std::string& error) {
                      if (alive.expired()) return;
                      if (!advert) {
                          Log::write(std::string("house advert: ") + k.service + ": " + error);
                          // Set before the report, because the callback may ask for a new load at
                          // once and that load must already meet the wait.
                          k.failedAt = now();
                          report(k, placementId, SecondAdEvent::FailedToLoad);
                          return;
                      }
                      k.failedAt = -1;
                      k.ready = std::move(advert);
                      report(k, placementId, SecondAdEvent::Loaded);
                  });
}

void HouseSecondAdSdk::play(Kind& k, std::int32_t placementId) {
    // With another advert on show, ready is left untouched, so this advert can still be played
    // later.
    if (!k.ready || AdvertPanel::current()) {
        report(k, placementId, SecondAdEvent::FailedToShow);
        return;
    }
    auto advert = std::move(k.ready);
    // Emptied before the panel opens, so a load requested from the Shown or Closed event fetches a
    // fresh advert instead of reporting the used one. If the panel cannot open, the advert is used
    // up as well.
    k.ready.reset();
    // The panel can outlive this object, and k refers into it; the expired token keeps the closing
    // callback from touching k then.
    std::weak_ptr<char> alive = alive_;
    if (!AdvertPanel::open(advert, [&k, placementId, alive] {
            if (!alive.expired()) report(k, placementId, SecondAdEvent::Closed);
        })) {
        report(k, placementId, SecondAdEvent::FailedToShow);
        return;
    }
    report(k, placementId, SecondAdEvent::Shown);
}

void HouseSecondAdSdk::loadInterstitial(std::int32_t placementId) {
    load(interstitial_, placementId);
}
void HouseSecondAdSdk::loadVideo(std::int32_t placementId) {
    load(video_, placementId);
}
void HouseSecondAdSdk::setCallbackInterstitial(Callback callback) {
    interstitial_.callback = std::move(callback);
}
void HouseSecondAdSdk::setCallbackVideo(Callback callback) {
    video_.callback = std::move(callback);
}
void HouseSecondAdSdk::playInterstitial(std::int32_t placementId) {
    play(interstitial_, placementId);
}
void HouseSecondAdSdk::playVideo(std::int32_t placementId) {
    play(video_, placementId);
}

}  // namespace wp
