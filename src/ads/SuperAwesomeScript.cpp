/*
 * Plays the second network's interstitials and videos when the scheduler's hooks ask for them, and
 * raises AdsClosed when one closes or fails to show. Enabling subscribes to the hooks, sets up the
 * SDK and runs both load methods; the SDK answers through callbacks that end in OnAdEvent. Both
 * kinds share the flag canShowAds: a Loaded event sets it, and a play, a failure or a close clears
 * it. Loads go out only while the last network message said online and adverts are not switched
 * off.
 */
#include "ads/SuperAwesomeScript.h"

#include <string>

#include "ads/AdManager.h"
#include "ads/AdvertsSwitch.h"
#include "ads/sdk/AdSdks.h"
#include "app/Messages.h"
#include "engine/bus/MessageBus.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"

namespace wp {

WP_COMPONENT(SuperAwesomeScript, t) {
    t.field("placementIdBanner", &SuperAwesomeScript::placementIdBanner)
        .field("placementIdInterstitial", &SuperAwesomeScript::placementIdInterstitial)
        .field("placementIdVideo", &SuperAwesomeScript::placementIdVideo)
        .field("TestMode", &SuperAwesomeScript::TestMode);
}

void SuperAwesomeScript::onEnable() {
    MessageBus::add(msg::NetworkCheck, this, &SuperAwesomeScript::OnNetWorkCheck);
    AdManager::SuperAStartBanners.add(this, &SuperAwesomeScript::ShowSuperABanner);
    AdManager::ShowSuperAInterstitual.add(this, &SuperAwesomeScript::ShowSuperAInterstitial);
    AdManager::ShowSuperAVideo.add(this, &SuperAwesomeScript::OnShowSuperAVideo);
    AdManager::LoadSuperAVideo.add(this, &SuperAwesomeScript::OnLoadDSAVideoAds);
    AdManager::LoadSuperAInterstitual.add(this, &SuperAwesomeScript::OnLoadSAInterstitial);
    OnLoadAll();
    // Whatever the flag held before a disable, an advert counts as ready only after a later Loaded
    // event.
    canShowAds = false;
}

// Mirrors onEnable pair by pair; a hook added there needs its removal here.
void SuperAwesomeScript::onDisable() {
    MessageBus::remove(msg::NetworkCheck, this, &SuperAwesomeScript::OnNetWorkCheck);
    AdManager::SuperAStartBanners.remove(this, &SuperAwesomeScript::ShowSuperABanner);
    AdManager::ShowSuperAInterstitual.remove(this, &SuperAwesomeScript::ShowSuperAInterstitial);
    AdManager::ShowSuperAVideo.remove(this, &SuperAwesomeScript::OnShowSuperAVideo);
    AdManager::LoadSuperAVideo.remove(this, &SuperAwesomeScript::OnLoadDSAVideoAds);
    AdManager::LoadSuperAInterstitual.remove(this, &SuperAwesomeScript::OnLoadSAInterstitial);
}

// Only records the state, which the load methods and the reload in OnAdEvent read; no load starts
// from here.
void SuperAwesomeScript::OnNetWorkCheck(bool online) {
    IsNetworkAvail = online;
}

// The modes, orientation and close button are set first, so they are in place when the first
// adverts are requested.
void SuperAwesomeScript::OnLoadAll() {
    SecondAdSdk& sdk = AdSdks::second();
    if (TestMode) {
        sdk.enableTestModeInterstitial();
        sdk.enableTestModeVideo();
    }
    sdk.setOrientationLandscapeInterstitial();
    sdk.setOrientationLandscapeVideo();
    sdk.enableCloseButtonVideo();
    OnLoadDSAVideoAds();
    OnLoadSAInterstitial();
}

// The kind is captured because both callbacks share OnAdEvent and the event itself does not tell a
// video from an interstitial.
SecondAdSdk::Callback SuperAwesomeScript::callbackFor(bool video) {
    // The SDK outlives this component; a callback after it has gone does nothing.
    return [life = lifetime().watch(), this, video](std::int32_t id, SecondAdEvent e) {
        if (!life.expired()) OnAdEvent(id, e, video);
    };
}

// The callback is set on every call, even when being offline or switched off means no load goes
// out.
void SuperAwesomeScript::OnLoadDSAVideoAds() {
    SecondAdSdk& sdk = AdSdks::second();
    if (IsNetworkAvail && !AdvertsSwitch::off()) sdk.loadVideo(placementIdVideo);
    sdk.setCallbackVideo(callbackFor(true));
}

void SuperAwesomeScript::OnLoadSAInterstitial() {
    SecondAdSdk& sdk = AdSdks::second();
    if (IsNetworkAvail && !AdvertsSwitch::off()) sdk.loadInterstitial(placementIdInterstitial);
    sdk.setCallbackInterstitial(callbackFor(false));
}

void SuperAwesomeScript::OnShowSuperAVideo() {
    if (AdvertsSwitch::off()) return;
    if (canShowAds) {
        // "shown" is posted when the SDK says the video is on the screen, not here: a play
        // can still fail to show.
        AdSdks::second().playVideo(placementIdVideo);
        canShowAds = false;
    } else {
        // The interstitial method reads the same flag and requests an interstitial; the video load
        // below follows, so one call can request both kinds.
        Log::write("Fail Show SA Video");
        ShowSuperAInterstitial();
    }
    Log::write("Now trying to Load SA Video");
    OnLoadDSAVideoAds();
}

void SuperAwesomeScript::ShowSuperAInterstitial() {
    if (AdvertsSwitch::off()) return;
    if (canShowAds) {
        AdSdks::second().playInterstitial(placementIdInterstitial);
        // Cleared before the load below, so another play has to wait for a new Loaded event.
        canShowAds = false;
    } else {
        Log::write("Fail Show SA Interstitial");
    }
    Log::write("Now trying to Load SA Interstitial");
    OnLoadSAInterstitial();
}

void SuperAwesomeScript::OnAdEvent(std::int32_t placementId, SecondAdEvent event, bool video) {
    const std::string id = std::to_string(placementId);
    // Requests the same placement again with the loader for its kind. Repeated failed loads stop
    // asking once the device is offline or adverts are off.
    auto reload = [&] {
        if (!IsNetworkAvail || AdvertsSwitch::off()) return;
        if (video)
            AdSdks::second().loadVideo(placementId);
        else
            AdSdks::second().loadInterstitial(placementId);
    };
    switch (event) {
        case SecondAdEvent::Loaded:
            Log::write("Ad loaded for " + id);
            canShowAds = true;
            break;
        case SecondAdEvent::FailedToLoad:
            Log::write("adFailedToLoad for " + id);
            canShowAds = false;
            reload();
            break;
        case SecondAdEvent::Shown:
            Log::write("adShown for " + id);
            MessageBus::post(
                this, video ? msg::SuperAwesomeVideoShown : msg::SuperAwesomeInterstitialShown, 1);
            reload();
            break;
        case SecondAdEvent::FailedToShow:
            Log::write("adFailedToShow for " + id);
            canShowAds = false;
            // Raised here as well as on Closed, so a listener waiting for the advert to end also
            // hears about one that never appeared.
            AdsClosed.raise();
            reload();
            break;
        case SecondAdEvent::Closed:
            canShowAds = false;
            AdsClosed.raise();
            reload();
            break;
        case SecondAdEvent::Clicked:
            break;
    }
}

// Banners do nothing on this network; the scheduler's banner hook still has a handler to call.
void SuperAwesomeScript::ShowSuperABanner() {}
void SuperAwesomeScript::OnTEmpShowBannerAds() {}
void SuperAwesomeScript::OnTEmpHideBannerAds() {}

}  // namespace wp
