#pragma once
// The ad scheduler, on the kept scene object "AdManager" with the two network adapters and
// the network check. It decides when a full-screen advert may interrupt the child and which
// network shows it:
//
//   finished questions ("QUESTIONOVER") and screen changes ("OnSceneOver") add points; once
//   either count reaches its threshold an advert is due;
//   before every question the game decider asks OnCheckAds(): a draw of 1..99 picks a band
//   of the weights (first network, second network's interstitial, its video); a ready
//   network shows its advert and the question waits; a network with nothing ready is asked
//   to load, and the question goes on;
//   when the advert closes: "Ads Closed", 0.3 s later the music comes back, the question
//   that waited for the advert starts ("Reset Game"), the counters clear and the banner
//   returns. An advert that shows while a question runs (a draw above every band still asks
//   the first network, and its "not loaded" falls to the second network) starts nothing when
//   it closes: that question is still on the screen.
//
// The weights and banner networks come from a small JSON configuration downloaded from the
// advert service and cached in the data folder ("/JsonFile.json", version in the preference
// "jsonversion"). No advert is ever shown before the network check has said we are online.
//
// The scheduler and the adapters know each other only through hooks: the adapters fill the
// scheduler's hooks below, the scheduler registers on theirs.
#include <cstdint>
#include <optional>
#include <string>

#include "cycle/AdCheck.h"
#include "engine/content/JsonText.h"
#include "engine/core/Component.h"
#include "engine/core/Hook.h"
#include "engine/core/Ref.h"
#include "engine/core/SingleInstance.h"

namespace wp {

class GameDecider;

class AdManager : public Component, public AdCheck, public SingleInstance<AdManager> {
  public:
    static constexpr const char* kCacheFile = "/JsonFile.json";
    static constexpr const char* kVersionKey = "jsonversion";
    // A configuration is a few hundred bytes; anything past this is not one.
    static constexpr std::size_t kMaxConfigBytes = 64 * 1024;

    // Set on the scene (the weights are replaced by the configuration).
    std::int32_t AdmobWeight = 0;
    std::int32_t SuperAIntertitialWeight = 0;
    std::int32_t SuperAVideoWeight = 0;
    std::int32_t numberOfActivitiesBetweenAds = 0;
    std::int32_t numberOfScenesBetweenAds = 0;
    std::string url;  // a service name of the services file, or a full address

    std::int32_t randomAd = 0;
    std::string jsonVersion;
    bool admobBanner = true;
    bool saBanner = false;
    float adPoints = 0;
    float scenePoints = 0;
    bool IsNetworkAvail = false;
    bool isAdsReady = false;
    std::string JsonString;
    std::optional<nlohmann::json> itemData;

    // Filled by the adapters when they are activated.
    static inline Hook<> InitAds{"InitAds"};
    static inline Hook<> StartBanners{"StartBanners"};
    static inline Hook<> LoadAdmobInterstitual{"LoadAdmobInterstitual"};
    static inline Hook<> ShowAdmobInterstitual{"ShowAdmobInterstitual"};
    static inline Hook<> DestroyBanners{"DestroyBanners"};
    static inline Hook<> SuperAStartBanners{"SuperAStartBanners"};
    static inline Hook<> ShowSuperAInterstitual{"ShowSuperAInterstitual"};
    static inline Hook<> ShowSuperAVideo{"ShowSuperAVideo"};
    static inline Hook<> LoadSuperAInterstitual{"LoadSuperAInterstitual"};
    static inline Hook<> LoadSuperAVideo{"LoadSuperAVideo"};

    // The live scheduler; when none is registered, the first one in the loaded scenes
    // becomes it and is kept across scene loads. nullptr when there is none.
    static AdManager* instance();
    // Platform::dataFolder() + "/JsonFile.json".
    static std::string cacheFilePath();

    bool OnCheckAds() override;
    void chooseNetwork();
    void OnSaFailToLoadBanner();

    void OnQuestionOver(float points);
    void OnSceneOver(float points);
    void OnNetWorkCheck(bool online);

    // Handlers on the adapters' hooks.
    void AdmobInterstitualNotLoaded();
    void AdmobBannerNotLoaded();
    void SAInterstitualAdsNotLoaded();
    void SAVideoAdsNotLoaded();
    void OnAdsWasClosed();

    // Applies a parsed configuration; false when it stopped at a missing or bad key.
    bool OnDoneLoadedJson();

    void awake() override;
    void onEnable() override;
    void start() override;
    void onDisable() override;

  private:
    // The draw and the show of OnCheckAds, for any caller: true when an advert was asked to
    // show by its band.
    bool showDueAdvert();
    Routine OnCheckUpdate();
    Routine OnStartJson();
    Routine DelaySetup();
    Routine delayBackAudio();
    void setupbanner();
    void OnGobackBanner();
    void hideBanner();
    bool firstNetworkReady() const;
    bool secondNetworkReady() const;
    void keep();

    // The game scene's decider whose question waits for the advert on the screen; only it
    // is started again when the advert closes.
    Ref<GameDecider> waitingQuestion_;
};

}  // namespace wp
