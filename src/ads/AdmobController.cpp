/*
 * Connects the scheduler's hooks to one interstitial object of the first advert SDK. onEnable
 * registers the handlers and calls OnSetupAdmob, which creates that object and requests its first
 * advert. The SDK's events then keep admobInterstitualReceived up to date, and AdManager reads
 * this flag to learn whether the network is ready. A show request either uses up the loaded advert
 * and plans a reload, or asks for a load and reports back that there was nothing to show.
 */
#include "ads/AdmobController.h"

#include "ads/AdManager.h"
#include "ads/AdvertsSwitch.h"
#include "ads/sdk/AdSdks.h"
#include "app/Messages.h"
#include "engine/bus/MessageBus.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"

namespace wp {

WP_COMPONENT(AdmobController, t) {
    t.field("admobAndroidBanner", &AdmobController::admobAndroidBanner)
        .field("admobAndroidInterstitual", &AdmobController::admobAndroidInterstitual);
}

void AdmobController::onEnable() {
    AdManager::LoadAdmobInterstitual.add(this, &AdmobController::HandleLoadAdmobInterstitual);
    AdManager::InitAds.add(this, &AdmobController::HandleInitAds);
    AdManager::ShowAdmobInterstitual.add(this, &AdmobController::HandleShowAdmobInterstitual);
    AdManager::StartBanners.add(this, &AdmobController::HandleStartBanners);
    AdManager::DestroyBanners.add(this, &AdmobController::HandleDestoryBanners);
    // Each enabling creates a new interstitial, so a flag left from the previous one would promise
    // an advert that this one has not loaded.
    admobInterstitualReceived = false;
    OnSetupAdmob();
}

void AdmobController::onDisable() {
    AdManager::LoadAdmobInterstitual.remove(this, &AdmobController::HandleLoadAdmobInterstitual);
    AdManager::InitAds.remove(this, &AdmobController::HandleInitAds);
    AdManager::ShowAdmobInterstitual.remove(this, &AdmobController::HandleShowAdmobInterstitual);
    AdManager::StartBanners.remove(this, &AdmobController::HandleStartBanners);
    AdManager::DestroyBanners.remove(this, &AdmobController::HandleDestoryBanners);
    // The interstitial's own events are detached as well, since the next onEnable creates another
    // one and listens to that instead.
    if (isSetup && interstitial) {
        interstitial->OnAdLoaded.remove(this, &AdmobController::HandleinterstitialReceivedAdEvent);
        interstitial->OnAdFailedToLoad.remove(
            this, &AdmobController::HandleinterstitialFailReceivedAdEvent);
        interstitial->OnAdClosed.remove(this, &AdmobController::OnInterstitialClosedHandler);
    }
}

void AdmobController::OnSetupAdmob() {
    adUnitId_Banner = admobAndroidBanner;
    adUnitId_Interstitial = admobAndroidInterstitual;
    interstitial = AdSdks::first().createInterstitial(adUnitId_Interstitial);
    // The listeners go on before loadAd, so an answer that comes during the call is not missed.
    interstitial->OnAdLoaded.add(this, &AdmobController::HandleinterstitialReceivedAdEvent);
    interstitial->OnAdFailedToLoad.add(this,
                                       &AdmobController::HandleinterstitialFailReceivedAdEvent);
    interstitial->OnAdClosed.add(this, &AdmobController::OnInterstitialClosedHandler);
    request_Interstitial = AdRequest{};
    // Made whole rather than assigned through extras[...]: in the release build GCC 12
    // reports an overlapping copy inside a string's assignment where there is none (its
    // bug 105651).
    request_Interstitial.extras = {{"max_ad_content_rating", "G"}};
    // With adverts off only the load is skipped; the interstitial and its request still exist, so
    // a later load request can use them if the switch changes.
    if (!AdvertsSwitch::off()) interstitial->loadAd(request_Interstitial);
    isSetup = true;
}

void AdmobController::HandleinterstitialReceivedAdEvent() {
    admobInterstitualReceived = true;
}

void AdmobController::HandleinterstitialFailReceivedAdEvent(const std::string& message) {
    Log::write("Interstitial Failed to load: " + message);
    admobInterstitualReceived = false;
}

void AdmobController::OnInterstitialClosedHandler() {
    Log::write("OnClose Ads");
    // AdManager listens here and starts the delayed return of the music, the waiting question and
    // the banner.
    AdsClosed.raise();
    admobInterstitualReceived = false;
}

void AdmobController::HandleLoadAdmobInterstitual() {
    if (AdvertsSwitch::off()) return;
    Log::write("loading AdmobInterstitual");
    if (interstitial) interstitial->loadAd(request_Interstitial);
}

void AdmobController::HandleShowAdmobInterstitual() {
    if (AdvertsSwitch::off()) return;
    if (admobInterstitualReceived) {
        Log::write("Showing AdmobInterstitual");
        // Raised before show, so listeners run ahead of the advert.
        InterstitualIsLoaded.raise();
        if (interstitial) interstitial->show();
        // One loaded advert serves one show: a second request before the reload has arrived takes
        // the "not loaded" path below.
        admobInterstitualReceived = false;
        MessageBus::post(this, msg::AdmobInterstitialShown, 1);
        startRoutine(callLoadInterstitual());
        return;
    }
    // The load is for a later request; the hook raised below lets AdManager turn to the second
    // network for this one.
    HandleLoadAdmobInterstitual();
    Log::write("No Ad Loaded ");
    InterstitualNotLoaded.raise();
}

Routine AdmobController::callLoadInterstitual() {
    co_await wait(kReloadAfterShowSeconds);
    // Going through the handler checks the adverts switch again, as it may have changed during the
    // wait.
    HandleLoadAdmobInterstitual();
}

void AdmobController::HandleInitAds() {
    Log::write("Init Admob");
}

void AdmobController::HandleStartBanners() {
    Log::write("Starting BAnners");
    // Only records that banners were asked for; nothing is requested from the SDK here.
    canStartBanner = true;
}

void AdmobController::HandleDestoryBanners() {}
void AdmobController::OnTempShowBanner() {}
void AdmobController::OnTempHideBanner() {}

void AdmobController::cacheInterstitual() {
    // Makes the same request as HandleLoadAdmobInterstitual, without the log line, and does
    // nothing before OnSetupAdmob has created the interstitial.
    if (interstitial && !AdvertsSwitch::off()) interstitial->loadAd(request_Interstitial);
}

void AdmobController::ifNoInterstitual() {}

}  // namespace wp
