/*
 * Decides when a full-screen advert is due, which network shows it and which network supplies the
 * banner, using counters fed by bus messages and weights read from a downloaded configuration.
 * start launches OnCheckUpdate, which refreshes the cache and hands over to OnStartJson; that
 * parses the text and ends in OnDoneLoadedJson and the delayed banner set-up. Question points only
 * mark an advert as due in isAdsReady, for OnCheckAds to act on later, while scene points try to
 * show one at once. Both routes meet in showDueAdvert, and a closed advert leads through
 * OnAdsWasClosed to delayBackAudio, which resumes what waited.
 */
#include "ads/AdManager.h"

#include "ads/AdmobController.h"
#include "ads/AdvertsSwitch.h"
#include "ads/SuperAwesomeScript.h"
#include "app/Messages.h"
#include "cycle/GameDecider.h"
#include "cycle/MusicManager.h"
#include "engine/audio/SoundSource.h"
#include "engine/bus/MessageBus.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/net/Http.h"
#include "engine/net/ServiceAddresses.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Random.h"
#include "engine/store/DataFile.h"
#include "engine/store/Stores.h"

namespace wp {

// The strings are the names under which the scene's values reach these members, so they must stay
// in step with the scene data.
WP_COMPONENT(AdManager, t) {
    t.field("AdmobWeight", &AdManager::AdmobWeight)
        .field("SuperAIntertitialWeight", &AdManager::SuperAIntertitialWeight)
        .field("SuperAVideoWeight", &AdManager::SuperAVideoWeight)
        .field("numberOfActivitiesBetweenAds", &AdManager::numberOfActivitiesBetweenAds)
        .field("numberOfScenesBetweenAds", &AdManager::numberOfScenesBetweenAds)
        .field("url", &AdManager::url);
    t.op("chooseNetwork", &AdManager::chooseNetwork)
        .op("OnSaFailToLoadBanner", &AdManager::OnSaFailToLoadBanner);
}

namespace {

// Spelled as the configuration spells its flags, where OnDoneLoadedJson takes only the exact text
// "True" as true.
const char* trueFalse(bool b) {
    return b ? "True" : "False";
}

// The configuration text of a finished download, or nothing (logged) when it is too big to
// be one.
std::optional<std::string> configText(const HttpRequest& r) {
    // A text of exactly kMaxConfigBytes still passes. The cache is read back with the same limit,
    // so whatever passes here and is cached stays within what the later read allows.
    if (r.text().size() > AdManager::kMaxConfigBytes) {
        Log::write("AdManager: a configuration of " + std::to_string(r.text().size()) +
                   " bytes; ignored");
        return std::nullopt;
    }
    return r.text();
}

// A cache that no longer reads is put aside (and its version forgotten), to be fetched again.
void setAsideUnreadableCache() {
    Log::write("AdManager: the cached configuration does not read; fetching it again");
    DataFile::setAside(AdManager::cacheFilePath(), "an ad configuration that does not read");
    // Without this the preference would go on vouching for a file that is no longer in place.
    Stores::familyPrefs().deleteKey(AdManager::kVersionKey);
}

// The "update" of the cached configuration; nothing when there is none (an unreadable one is
// put aside).
std::optional<std::string> cachedVersion() {
    const std::string cache = AdManager::cacheFilePath();
    if (!DataFile::exists(cache)) return std::nullopt;
    const auto text = DataFile::read(cache, AdManager::kMaxConfigBytes);
    // A read that gives nothing and a text that does not parse end the same way: parsed is empty
    // and the file is put aside.
    const auto parsed = text ? JsonText::parse(*text) : std::nullopt;
    if (!parsed) {
        setAsideUnreadableCache();
        return std::nullopt;
    }
    // A cache that parses but holds no "update" also gives nothing, yet stays in place;
    // OnCheckUpdate then sees a mismatch and writes the new text over it.
    return JsonText::at(*parsed, "update");
}

}  // namespace

AdManager* AdManager::instance() {
    return liveOrFirstFound();
}

void AdManager::keep() {
    if (World::exists()) World::current().scenes().dontDestroyOnLoad(&gameObject());
}

std::string AdManager::cacheFilePath() {
    return Platform::dataFolder() + kCacheFile;
}

void AdManager::awake() {
    claimInstance();
}

// Each add here needs its matching remove in onDisable. The adapters' hooks belong to their
// classes, not to one object, so a registration left behind could still be raised for a scheduler
// that is disabled or gone.
void AdManager::onEnable() {
    AdmobController::InterstitualNotLoaded.add(this, &AdManager::AdmobInterstitualNotLoaded);
    AdmobController::BannerNotLoaded.add(this, &AdManager::AdmobBannerNotLoaded);
    AdmobController::AdsClosed.add(this, &AdManager::OnAdsWasClosed);
    SuperAwesomeScript::SAInterstitualNotLoaded.add(this, &AdManager::SAInterstitualAdsNotLoaded);
    SuperAwesomeScript::SAVideoNotLoaded.add(this, &AdManager::SAVideoAdsNotLoaded);
    SuperAwesomeScript::AdsClosed.add(this, &AdManager::OnAdsWasClosed);
    MessageBus::add(msg::QuestionOver, this, &AdManager::OnQuestionOver);
    MessageBus::add(msg::SceneOver, this, &AdManager::OnSceneOver);
    MessageBus::add(msg::NetworkCheck, this, &AdManager::OnNetWorkCheck);
}

void AdManager::onDisable() {
    AdmobController::InterstitualNotLoaded.remove(this, &AdManager::AdmobInterstitualNotLoaded);
    AdmobController::BannerNotLoaded.remove(this, &AdManager::AdmobBannerNotLoaded);
    AdmobController::AdsClosed.remove(this, &AdManager::OnAdsWasClosed);
    SuperAwesomeScript::SAInterstitualNotLoaded.remove(this,
                                                       &AdManager::SAInterstitualAdsNotLoaded);
    SuperAwesomeScript::SAVideoNotLoaded.remove(this, &AdManager::SAVideoAdsNotLoaded);
    SuperAwesomeScript::AdsClosed.remove(this, &AdManager::OnAdsWasClosed);
    MessageBus::remove(msg::QuestionOver, this, &AdManager::OnQuestionOver);
    MessageBus::remove(msg::SceneOver, this, &AdManager::OnSceneOver);
    MessageBus::remove(msg::NetworkCheck, this, &AdManager::OnNetWorkCheck);
}

// Kept from the first frame, as the other kept services are (see MainAppManager::start).
void AdManager::start() {
    // The component can be destroyed between awake and its first frame; it must then neither
    // become the instance nor start a download.
    if (isDestroyed() || gameObject().isDestroyed()) return;
    Instance = this;
    keep();
    startRoutine(OnCheckUpdate());
}

// ---- counting and deciding -------------------------------------------------------------

void AdManager::OnQuestionOver(float points) {
    adPoints += points;
    // With a threshold of 3 and one point per question, the third question makes an advert due.
    // Points past the threshold are dropped: 2.5 + 1 leaves 0, not 0.5.
    if (adPoints >= static_cast<float>(numberOfActivitiesBetweenAds)) {
        adPoints = 0;
        isAdsReady = true;
    }
}

void AdManager::OnSceneOver(float points) {
    scenePoints += points;
    if (scenePoints >= static_cast<float>(numberOfScenesBetweenAds)) {
        isAdsReady = true;
        // Between screens: no question waits for this advert.
        if (showDueAdvert()) scenePoints = 0;
    }
}

void AdManager::OnNetWorkCheck(bool online) {
    IsNetworkAvail = online;
}

bool AdManager::firstNetworkReady() const {
    auto* admob = getComponent<AdmobController>();
    return admob && admob->admobInterstitualReceived;
}

// One flag answers for both the interstitial and the video of the second network. As with the
// first network, a missing adapter counts as not ready.
bool AdManager::secondNetworkReady() const {
    auto* sa = getComponent<SuperAwesomeScript>();
    return sa && sa->canShowAds;
}

bool AdManager::OnCheckAds() {
    if (!showDueAdvert()) return false;
    // The caller holds its question back until the advert has closed.
    GameObject* game = GameObject::find("GameManager");
    // Setting this after the show is soon enough even if the advert closes at once, because
    // delayBackAudio reads it only after its wait. Without a "GameManager" or a decider on it,
    // nothing is started when the advert closes.
    waitingQuestion_ = game ? game->getComponent<GameDecider>() : nullptr;
    return true;
}

bool AdManager::showDueAdvert() {
    // Drawn before the checks, so randomAd changes even on calls that show nothing.
    randomAd = Random::range(1, 100);
    if (AdvertsSwitch::off()) return false;
    if (!IsNetworkAvail || !isAdsReady) return false;

    // The bounds are summed wide: weights come from outside and must not overflow.
    const std::int64_t first = AdmobWeight;
    // Each bound is the running sum of the weights. Weights of 40, 30 and 20 give 40, 70 and 90: a
    // draw of 63 picks the interstitial, 75 the video, and 95 lies above every band. A weight of 0
    // makes its band empty.
    const std::int64_t second = first + SuperAIntertitialWeight;
    const std::int64_t third = second + SuperAVideoWeight;
    Hook<>* show = nullptr;
    Hook<>* load = nullptr;
    bool ready = false;
    if (randomAd <= first) {
        Log::write("Going Admob Ads");
        ready = firstNetworkReady();
        show = &ShowAdmobInterstitual;
        load = &LoadAdmobInterstitual;
    } else if (randomAd <= second) {
        Log::write("Going SA Ads Interstitial");
        ready = secondNetworkReady();
        show = &ShowSuperAInterstitual;
        load = &LoadSuperAVideo;
    } else if (randomAd <= third) {
        Log::write("Going SA Ads Video");
        ready = secondNetworkReady();
        show = &ShowSuperAVideo;
        load = &LoadSuperAInterstitual;
    } else {
        // Neither the counters nor isAdsReady change here, so the advert stays due and the next
        // call draws again. Returning false lets the caller's question go on.
        ShowAdmobInterstitual.raise();
        return false;
    }
    // The advert stays due here too; a later call can show it once a network has something loaded.
    if (!ready) {
        load->raise();
        return false;
    }
    // Cleared before the raise, so a handler that runs inside it and asks again finds no advert
    // due.
    adPoints = 0;
    isAdsReady = false;
    show->raise();
    // The banner stays hidden until delayBackAudio brings it back through OnGobackBanner.
    hideBanner();
    return true;
}

// Uses the same bands as showDueAdvert, but asks at once: it looks neither at isAdsReady nor at
// whether the network has anything loaded, and leaves the counters and the banner alone. A network
// with nothing to show has to answer through its own "not loaded" hook.
void AdManager::chooseNetwork() {
    randomAd = Random::range(1, 100);
    Log::write("Ad choice number is " + std::to_string(randomAd));
    if (!IsNetworkAvail || AdvertsSwitch::off()) return;
    const std::int64_t first = AdmobWeight;
    const std::int64_t second = first + SuperAIntertitialWeight;
    const std::int64_t third = second + SuperAVideoWeight;
    if (randomAd <= first)
        ShowAdmobInterstitual.raise();
    else if (randomAd <= second)
        ShowSuperAInterstitual.raise();
    else if (randomAd <= third)
        ShowSuperAVideo.raise();
    else
        ShowAdmobInterstitual.raise();
}

// ---- the adapters' hooks ---------------------------------------------------------------

void AdManager::AdmobInterstitualNotLoaded() {
    // Reached when the first network was asked to show and had nothing loaded. The second
    // network's video is preferred as long as something listens for it; otherwise its interstitial
    // is asked for.
    if (AdvertsSwitch::off()) return;
    if (!ShowSuperAVideo.empty())
        ShowSuperAVideo.raise();
    else
        ShowSuperAInterstitual.raise();
}

void AdManager::AdmobBannerNotLoaded() {
    if (AdvertsSwitch::off()) return;
    SuperAStartBanners.raise();
}

void AdManager::SAInterstitualAdsNotLoaded() {
    if (AdvertsSwitch::off()) return;
    LoadSuperAInterstitual.raise();
}

void AdManager::SAVideoAdsNotLoaded() {
    if (AdvertsSwitch::off()) return;
    LoadSuperAVideo.raise();
}

void AdManager::OnAdsWasClosed() {
    Log::write("Ads Closed");
    // An advert that became due while this one was on the screen is dropped here; the counters
    // follow once the wait in delayBackAudio is over.
    isAdsReady = false;
    startRoutine(delayBackAudio());
}

Routine AdManager::delayBackAudio() {
    co_await wait(0.3);
    MusicManager* music = MusicManager::instance();
    // A missing music manager, object or sound source only leaves the music silent; the waiting
    // question and the banner below are still handled.
    if (music && music->musicStatus)
        if (GameObject* obj = GameObject::find("MusicManager"))
            if (auto* source = obj->getComponent<SoundSource>()) source->play();
    // Only a question that waited for this advert starts now; one that ran under it goes on.
    GameDecider* decider = waitingQuestion_.get();
    // Emptied before decideWhichGame runs, because the decider asks OnCheckAds before a question
    // and may store itself here again. Clearing it afterwards would lose that new wait.
    waitingQuestion_ = nullptr;
    if (decider) {
        Log::write("Reset Game");
        decider->decideWhichGame();
    }
    adPoints = 0;
    scenePoints = 0;
    OnGobackBanner();
}

// ---- banners ---------------------------------------------------------------------------

void AdManager::hideBanner() {
    // When both flags are set the first network wins, here as in OnGobackBanner and DelaySetup;
    // the three must agree, or one network's banner would be hidden and the other's brought back.
    if (admobBanner) {
        if (auto* admob = getComponent<AdmobController>()) admob->OnTempHideBanner();
    } else if (saBanner) {
        if (auto* sa = getComponent<SuperAwesomeScript>()) sa->OnTEmpHideBannerAds();
    }
}

void AdManager::OnGobackBanner() {
    if (admobBanner) {
        if (auto* admob = getComponent<AdmobController>()) admob->OnTempShowBanner();
    } else if (saBanner) {
        if (auto* sa = getComponent<SuperAwesomeScript>()) sa->OnTEmpShowBannerAds();
    }
}

void AdManager::OnSaFailToLoadBanner() {
    // Both flags change before the set-up starts, so DelaySetup takes the first network's branch.
    admobBanner = true;
    saBanner = false;
    setupbanner();
}

void AdManager::setupbanner() {
    startRoutine(DelaySetup());
}

Routine AdManager::DelaySetup() {
    co_await wait(1.0);
    // The switch and the flags are read after the wait, so a change made during that second still
    // counts.
    if (AdvertsSwitch::off()) {
        Log::write("AdManager: adverts are off; no banner and nothing loaded");
        co_return;
    }
    if (admobBanner) {
        StartBanners.raise();
        InitAds.raise();
    } else if (saBanner) {
        Log::write("Admanager SA Start Banners");
        SuperAStartBanners.raise();
    }
    // The first network's interstitial is requested whichever network supplies the banner.
    LoadAdmobInterstitual.raise();
}

// ---- the remote configuration ----------------------------------------------------------

Routine AdManager::OnCheckUpdate() {
    auto request = Http::get(ServiceAddresses::of(url));
    while (!request->done()) co_await nextFrame();
    if (!request->ok()) {
        Log::write("AdManager: no configuration (" + request->error() +
                   "); the scene's values hold");
        // This path never reaches OnStartJson, so the cache is not consulted and the banner
        // follows the flags as they stand.
        setupbanner();
        co_return;
    }
    Log::write("good");
    // Each step passes on an empty result, so the single test of update below covers a text that
    // is too big, one that is not JSON and one without the key.
    const auto text = configText(*request);
    const auto parsed = text ? JsonText::parse(*text) : std::nullopt;
    const auto update = parsed ? JsonText::at(*parsed, "update") : std::nullopt;
    if (!update) {
        Log::write("AdManager: the configuration is not JSON with an \"update\"; nothing applied");
        co_return;
    }
    jsonVersion = *update;
    // The stored "jsonversion" is shared with the cross-promotion, which writes its own
    // version there, so it alone does not say the cache is current: the cached text's own
    // "update" must match too.
    if (jsonVersion != Stores::familyPrefs().getString(kVersionKey) ||
        cachedVersion() != jsonVersion) {
        JsonString = *text;
        // The version is stored only once its text is in the cache, so the two never
        // disagree.
        if (DataFile::write(cacheFilePath(), *text))
            Stores::familyPrefs().setString(kVersionKey, jsonVersion);
        else
            Log::write("AdManager: the configuration could not be cached");
    }
    // Started whether or not the cache was rewritten, because nothing has been applied so far.
    // OnStartJson takes the text from the cache file and downloads it again only when the file is
    // absent or unreadable.
    startRoutine(OnStartJson());
}

Routine AdManager::OnStartJson() {
    const std::string cache = cacheFilePath();
    if (DataFile::exists(cache)) {
        const auto text = DataFile::read(cache, kMaxConfigBytes);
        auto parsed = text ? JsonText::parse(*text) : std::nullopt;
        if (parsed) {
            JsonString = *text;
            // Must be set before OnDoneLoadedJson, which reads its values from itemData and takes
            // no argument.
            itemData = std::move(parsed);
            OnDoneLoadedJson();
            co_return;
        }
        // With the bad file out of the way, control falls through to the download below.
        setAsideUnreadableCache();
    }
    auto request = Http::get(ServiceAddresses::of(url));
    while (!request->done()) co_await nextFrame();
    if (!request->ok()) co_return;
    const auto text = configText(*request);
    if (!text) co_return;
    JsonString = *text;
    auto parsed = JsonText::parse(*text);
    if (!parsed) {
        Log::write("AdManager: the configuration is not JSON; nothing applied");
        co_return;
    }
    // Written only after the text has parsed, so a broken download never replaces the cache. The
    // version preference is not touched here; OnCheckUpdate compares it again on its next run.
    DataFile::write(cache, *text);
    itemData = std::move(parsed);
    OnDoneLoadedJson();
}

// Keys are applied one by one, so those read before a bad one keep their new values. If "admob" is
// 40 and "saVideo" is missing, AdmobWeight is already 40 when this returns false.
bool AdManager::OnDoneLoadedJson() {
    if (!itemData) return false;
    const nlohmann::json& data = *itemData;
    // Always returns false, so a caller can log the key and give up in one statement.
    auto missing = [](const std::string& key) {
        Log::write("AdManager: the configuration has no usable \"" + key + "\"; applying stops");
        return false;
    };
    auto object = [](const nlohmann::json& j, const char* key) -> const nlohmann::json* {
        if (!j.is_object()) return nullptr;
        auto it = j.find(key);
        return it == j.end() ? nullptr : &*it;
    };
    // The member is written only once the text has converted to a 32-bit number; a bad value
    // leaves the old weight in place.
    auto weight = [&](const nlohmann::json* group, const char* key, std::int32_t& out) {
        const auto text = group ? JsonText::at(*group, key) : std::nullopt;
        const auto value = text ? JsonText::toInt32(*text) : std::nullopt;
        if (!value) return missing(key);
        out = *value;
        return true;
    };
    auto flag = [&](const nlohmann::json* group, const char* key, bool& out) {
        const auto text = group ? JsonText::at(*group, key) : std::nullopt;
        if (!text) return missing(key);
        // Any other text, "true" and "1" included, turns the flag off rather than stopping; only
        // an absent value stops.
        out = *text == "True";
        return true;
    };

    const nlohmann::json* interstitial = object(data, "interstitial");
    if (!interstitial) return missing("interstitial");
    if (!weight(interstitial, "admob", AdmobWeight)) return false;
    if (!weight(interstitial, "saVideo", SuperAVideoWeight)) return false;
    // The reading order here does not set the bands: showDueAdvert stacks this weight before the
    // video's.
    if (!weight(interstitial, "saIntertitial", SuperAIntertitialWeight)) return false;
    const nlohmann::json* banners = object(data, "banners");
    if (!banners) return missing("banners");
    if (!flag(banners, "admobBanner", admobBanner)) return false;
    if (!flag(banners, "saBanner", saBanner)) return false;
    // With both flags off, none of the banner methods would have a branch to take, so the first
    // network steps in.
    if (!admobBanner && !saBanner) admobBanner = true;

    setupbanner();
    Log::write(std::string("Admob Banner : ") + trueFalse(admobBanner));
    Log::write(std::string("SA Banner : ") + trueFalse(saBanner));
    Log::write("Admob Weight : " + std::to_string(AdmobWeight));
    Log::write("SA Video Weight : " + std::to_string(SuperAVideoWeight));
    Log::write("SA Intertitial Weight : " + std::to_string(SuperAIntertitialWeight));
    return true;
}

}  // namespace wp
