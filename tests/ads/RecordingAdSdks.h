#pragma once
// Recording fakes of the two advertising SDKs: every call is written to one shared list of
// lines ("first.create unit-7", "second.playVideo 3"), and a test raises the SDKs' events
// itself.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ads/sdk/FirstAdSdk.h"
#include "ads/sdk/SecondAdSdk.h"

namespace wp::test {

using SdkCalls = std::vector<std::string>;

class RecordingInterstitialAd : public InterstitialAd {
  public:
    explicit RecordingInterstitialAd(std::shared_ptr<SdkCalls> calls) : calls_(std::move(calls)) {}
    void loadAd(const AdRequest& request) override {
        std::string line = "first.load";
        for (const auto& [k, v] : request.extras) line += " " + k + "=" + v;
        calls_->push_back(line);
    }
    void show() override { calls_->push_back("first.show"); }

  private:
    std::shared_ptr<SdkCalls> calls_;
};

class RecordingFirstAdSdk : public FirstAdSdk {
  public:
    explicit RecordingFirstAdSdk(std::shared_ptr<SdkCalls> calls) : calls_(std::move(calls)) {}
    std::unique_ptr<InterstitialAd> createInterstitial(const std::string& unitId) override {
        calls_->push_back("first.create " + unitId);
        auto ad = std::make_unique<RecordingInterstitialAd>(calls_);
        last = ad.get();
        return ad;
    }
    // The interstitial made last (owned by the adapter).
    RecordingInterstitialAd* last = nullptr;

  private:
    std::shared_ptr<SdkCalls> calls_;
};

class RecordingSecondAdSdk : public SecondAdSdk {
  public:
    explicit RecordingSecondAdSdk(std::shared_ptr<SdkCalls> calls) : calls_(std::move(calls)) {}

    void enableTestModeInterstitial() override { note("testModeInterstitial"); }
    void enableTestModeVideo() override { note("testModeVideo"); }
    void setOrientationLandscapeInterstitial() override { note("landscapeInterstitial"); }
    void setOrientationLandscapeVideo() override { note("landscapeVideo"); }
    void enableCloseButtonVideo() override { note("closeButtonVideo"); }
    void loadInterstitial(std::int32_t id) override { note("loadInterstitial", id); }
    void loadVideo(std::int32_t id) override { note("loadVideo", id); }
    void setCallbackInterstitial(Callback cb) override { interstitialCallback = std::move(cb); }
    void setCallbackVideo(Callback cb) override { videoCallback = std::move(cb); }
    void playInterstitial(std::int32_t id) override {
        note("playInterstitial", id);
        if (failShows) interstitialCallback(id, SecondAdEvent::FailedToShow);
    }
    void playVideo(std::int32_t id) override {
        note("playVideo", id);
        if (failShows) videoCallback(id, SecondAdEvent::FailedToShow);
    }

    // The SDK reports an event of a kind.
    void fire(bool video, std::int32_t id, SecondAdEvent e) {
        Callback& cb = video ? videoCallback : interstitialCallback;
        if (cb) cb(id, e);
    }

    Callback interstitialCallback, videoCallback;
    // A play with nothing of its kind loaded fails to show, as a real SDK reports it.
    bool failShows = false;

  private:
    void note(const std::string& what, std::int32_t id) {
        calls_->push_back("second." + what + " " + std::to_string(id));
    }
    void note(const std::string& what) { calls_->push_back("second." + what); }
    std::shared_ptr<SdkCalls> calls_;
};

}  // namespace wp::test
