#pragma once
// The ad scheduler's object as the start scene makes it (AdManager, AdmobController,
// SuperAwesomeScript), talking to recording SDKs, with canned downloads and its own data
// folder. Frames poll the network as the host's frame loop does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/AdManager.h"
#include "ads/AdmobController.h"
#include "ads/RecordingAdSdks.h"
#include "ads/SuperAwesomeScript.h"
#include "ads/sdk/AdSdks.h"
#include "app/AppFixture.h"
#include "engine/core/BackgroundJobs.h"
#include "engine/core/Log.h"
#include "engine/net/Http.h"
#include "engine/net/fake/FakeHttpBackend.h"
#include "engine/platform/Random.h"

namespace wp::test {

inline const std::string kConfigUrl = "http://ads.test/adconfig.json";

// Seeds the one Random so that its next draw of 1..99 is `draw`.
inline void nextDrawIs(std::int32_t draw) {
    for (std::int32_t seed = 0;; ++seed) {
        Random::initState(seed);
        if (Random::range(1, 100) == draw) {
            Random::initState(seed);
            return;
        }
    }
}

class AdsFixture : public AppFixture {
  protected:
    void SetUp() override {
        AppFixture::SetUp();
        calls = std::make_shared<SdkCalls>();
        auto first = std::make_unique<RecordingFirstAdSdk>(calls);
        firstSdk = first.get();
        auto second = std::make_unique<RecordingSecondAdSdk>(calls);
        secondSdk = second.get();
        AdSdks::installFirst(std::move(first));
        AdSdks::installSecond(std::move(second));
        net = &FakeHttpBackend::install();
        openScene("Start");
    }
    void TearDown() override {
        AppFixture::TearDown();
        AdSdks::installFirst(nullptr);
        AdSdks::installSecond(nullptr);
        BackgroundJobs::shutdown();
        Http::setBackend(nullptr);
    }

    // The object "AdManager" with its three components, the scheduler's fields as given,
    // before its first frame.
    AdManager* makeScheduler(std::int32_t admob = 30, std::int32_t saInterstitial = 20,
                             std::int32_t saVideo = 10, std::int32_t activities = 3,
                             std::int32_t scenes = 1000) {
        auto obj = std::make_unique<GameObject>("AdManager");
        ads = obj->addComponent<AdManager>();
        ads->AdmobWeight = admob;
        ads->SuperAIntertitialWeight = saInterstitial;
        ads->SuperAVideoWeight = saVideo;
        ads->numberOfActivitiesBetweenAds = activities;
        ads->numberOfScenesBetweenAds = scenes;
        ads->url = kConfigUrl;
        admob_ = obj->addComponent<AdmobController>();
        admob_->admobAndroidInterstitual = "unit-7";
        sa = obj->addComponent<SuperAwesomeScript>();
        sa->placementIdInterstitial = 2;
        sa->placementIdVideo = 3;
        active().add(std::move(obj));
        return ads;
    }

    // Frames of 1/60 s for `seconds`, with the network polled after each.
    void run(double seconds) {
        const int n = static_cast<int>(seconds * 60 + 0.5);
        for (int i = 0; i < n; ++i) {
            world().step(1.0 / 60);
            Http::poll();
            BackgroundJobs::finishAll();
        }
    }

    // Records, in order, the scheduler's hooks as they are raised.
    void watchHooks() {
        for (Hook<>* h : {&AdManager::InitAds, &AdManager::StartBanners,
                          &AdManager::LoadAdmobInterstitual, &AdManager::ShowAdmobInterstitual,
                          &AdManager::DestroyBanners, &AdManager::SuperAStartBanners,
                          &AdManager::ShowSuperAInterstitual, &AdManager::ShowSuperAVideo,
                          &AdManager::LoadSuperAInterstitual, &AdManager::LoadSuperAVideo})
            watched_.emplace_back(h, h->add([this, h] { raised.push_back(h->name()); }));
    }
    void unwatchHooks() {
        for (auto& [h, id] : watched_) h->remove(id);
        watched_.clear();
    }
    ~AdsFixture() override { unwatchHooks(); }

    std::shared_ptr<SdkCalls> calls;
    RecordingFirstAdSdk* firstSdk = nullptr;
    RecordingSecondAdSdk* secondSdk = nullptr;
    FakeHttpBackend* net = nullptr;
    AdManager* ads = nullptr;
    AdmobController* admob_ = nullptr;
    SuperAwesomeScript* sa = nullptr;
    std::vector<std::string> raised;

  private:
    std::vector<std::pair<Hook<>*, Hook<>::Id>> watched_;
};

}  // namespace wp::test
