// The two network adapters and the network check, against recording SDKs.
#include <gtest/gtest.h>

#include "ads/AdsFixture.h"
#include "ads/NetWorkCheck.h"
#include "app/Messages.h"
#include "engine/bus/MessageBus.h"

using namespace wp;
using namespace wp::test;

namespace {

// Each test starts offline, because no NetworkCheck has been posted. The configuration download is
// made to fail before the scheduler exists, so the weights stay 30 / 20 / 10 and the delayed
// set-up still runs.
struct AdaptersTest : AdsFixture {
    void SetUp() override {
        AdsFixture::SetUp();
        net->fail(kConfigUrl, "offline");
        makeScheduler(30, 20, 10);
        run(1.1);  // past the scheduler's delayed set-up
    }
    // The message reaches the scheduler and the second network's adapter; until it is posted, that
    // adapter skips its loads.
    void online() { MessageBus::post(nullptr, msg::NetworkCheck, true); }
};

}  // namespace

TEST_F(AdaptersTest, SetUpAsksEachSdkForWhatItNeeds) {
    // The whole list is compared, so an extra call, a missing one or a changed order fails the
    // test.
    EXPECT_EQ(*calls, (SdkCalls{"first.create unit-7", "first.load max_ad_content_rating=G",
                                "second.testModeInterstitial", "second.testModeVideo",
                                "second.landscapeInterstitial", "second.landscapeVideo",
                                "second.closeButtonVideo", "first.load max_ad_content_rating=G"}))
        << "nothing of the second network loads offline; the first loads again at the "
           "scheduler's delayed set-up";
    EXPECT_TRUE(secondSdk->videoCallback);
    EXPECT_TRUE(secondSdk->interstitialCallback);
    EXPECT_FALSE(admob_->admobInterstitualReceived);
    EXPECT_FALSE(sa->canShowAds);
}

TEST_F(AdaptersTest, TheFirstNetworksEvents) {
    firstSdk->last->OnAdLoaded.raise();
    EXPECT_TRUE(admob_->admobInterstitualReceived);
    LogCapture log;
    // The load just before left the flag true, so the false below comes from this failure.
    firstSdk->last->OnAdFailedToLoad.raise("No fill");
    EXPECT_TRUE(log.contains("Interstitial Failed to load: No fill"));
    EXPECT_FALSE(admob_->admobInterstitualReceived);

    int closed = 0;
    // The hook is static and the handler holds a reference to a local, so it has to be removed
    // before the test returns.
    auto id = AdmobController::AdsClosed.add([&] { ++closed; });
    // Set by hand because the failed load cleared it; otherwise the last check would pass even if
    // closing changed nothing.
    admob_->admobInterstitualReceived = true;
    firstSdk->last->OnAdClosed.raise();
    AdmobController::AdsClosed.remove(id);
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(log.contains("OnClose Ads"));
    EXPECT_FALSE(admob_->admobInterstitualReceived);
}

TEST_F(AdaptersTest, AShownInterstitialIsPostedAndTheNextOneLoads3sLater) {
    firstSdk->last->OnAdLoaded.raise();
    calls->clear();
    int isLoaded = 0;
    auto id = AdmobController::InterstitualIsLoaded.add([&] { ++isLoaded; });
    AdManager::ShowAdmobInterstitual.raise();
    AdmobController::InterstitualIsLoaded.remove(id);
    EXPECT_EQ(isLoaded, 1);
    EXPECT_EQ(*calls, SdkCalls{"first.show"});
    // Showing uses the advert up at once, before any close event, so a second request cannot show
    // the same one again.
    EXPECT_FALSE(admob_->admobInterstitualReceived);
    ASSERT_EQ(messages(msg::AdmobInterstitialShown.name).size(), 1u);
    EXPECT_EQ(messages(msg::AdmobInterstitialShown.name)[0]["data"], 1);
    // No close event is raised here, so the reload is timed from the show: nothing yet at 2.9 s,
    // loaded by 3.1 s.
    run(2.9);
    EXPECT_EQ(calls->size(), 1u);
    run(0.2);
    EXPECT_EQ(calls->back(), "first.load max_ad_content_rating=G");
}

// Nothing loaded on the first network: it loads, says so, and the scheduler turns to the
// second network's video, which falls back to its interstitial.
TEST_F(AdaptersTest, NoAdLoadedFallsToTheSecondNetworksVideoThenItsInterstitial) {
    // Without this the second network would record no loads and the list below would hold only the
    // first network's.
    online();
    calls->clear();
    LogCapture log;
    AdManager::ShowAdmobInterstitual.raise();
    EXPECT_TRUE(log.contains("No Ad Loaded "));
    EXPECT_TRUE(log.contains("Fail Show SA Video"));
    EXPECT_TRUE(log.contains("Fail Show SA Interstitial"));
    // The interstitial's load comes before the video's: the video turns to its fallback first and
    // asks for its own reload afterwards.
    EXPECT_EQ(*calls, (SdkCalls{"first.load max_ad_content_rating=G", "second.loadInterstitial 2",
                                "second.loadVideo 3"}));

    // With an advert of the second network ready, the video plays.
    sa->canShowAds = true;
    calls->clear();
    AdManager::ShowAdmobInterstitual.raise();
    // Index 0 is the first network's load, which is still asked for before the scheduler turns to
    // the video.
    EXPECT_EQ(calls->at(1), "second.playVideo 3");
    EXPECT_FALSE(sa->canShowAds);
    // Posted once the SDK says it is on the screen.
    EXPECT_TRUE(messages(msg::SuperAwesomeVideoShown.name).empty());
    secondSdk->fire(true, 3, SecondAdEvent::Shown);
    EXPECT_EQ(messages(msg::SuperAwesomeVideoShown.name).size(), 1u);
    EXPECT_TRUE(messages(msg::SuperAwesomeInterstitialShown.name).empty());
}

// Each event of the second network, for both kinds, online.
TEST_F(AdaptersTest, TheSecondNetworksEventTable) {
    online();
    struct Case {
        SecondAdEvent event;
        const char* log;  // followed by the placement; "" for none
        bool canShowAfter;
        bool closed;
        bool reload;
    };
    // Each row starts with canShowAds true, so a false in the third column is the event's doing.
    // For example, FailedToShow on video placement 3 logs "adFailedToShow for 3", clears the flag,
    // raises AdsClosed once and calls "second.loadVideo 3".
    const Case cases[] = {
        {SecondAdEvent::Loaded, "Ad loaded for ", true, false, false},
        {SecondAdEvent::FailedToLoad, "adFailedToLoad for ", false, false, true},
        {SecondAdEvent::Shown, "adShown for ", true, false, true},  // unchanged (was true)
        {SecondAdEvent::FailedToShow, "adFailedToShow for ", false, true, true},
        {SecondAdEvent::Closed, "", false, true, true},
        {SecondAdEvent::Clicked, "", true, false, false},  // ignored
    };
    // Both kinds share the one canShowAds flag, but a reload has to go to the kind and placement
    // that raised the event: 3 for video, 2 for interstitial.
    for (bool video : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(video ? "video " : "interstitial ") + c.log);
            const std::int32_t id = video ? 3 : 2;
            sa->canShowAds = true;
            calls->clear();
            int closed = 0;
            auto hid = SuperAwesomeScript::AdsClosed.add([&] { ++closed; });
            LogCapture log;
            secondSdk->fire(video, id, c.event);
            SuperAwesomeScript::AdsClosed.remove(hid);
            if (*c.log) {
                EXPECT_TRUE(log.contains(std::string(c.log) + std::to_string(id)));
            }
            EXPECT_EQ(sa->canShowAds, c.canShowAfter);
            EXPECT_EQ(closed, c.closed ? 1 : 0);
            const SdkCalls reloads =
                c.reload ? SdkCalls{std::string(video ? "second.loadVideo "
                                                      : "second.loadInterstitial ") +
                                    std::to_string(id)}
                         : SdkCalls{};
            // An exact match also proves that Loaded and Clicked call nothing, and that no event
            // loads the other kind.
            EXPECT_EQ(*calls, reloads);
        }
    }
}

TEST_F(AdaptersTest, OfflineTheSecondNetworkLoadsNothing) {
    calls->clear();
    secondSdk->fire(true, 3, SecondAdEvent::FailedToLoad);
    secondSdk->fire(false, 2, SecondAdEvent::Closed);
    // Direct requests are held back too, so the offline rule covers the load methods themselves
    // and not just the reloads after events.
    sa->OnLoadDSAVideoAds();
    sa->OnLoadSAInterstitial();
    EXPECT_TRUE(calls->empty());
}

// Readiness is one flag and not a count: two loads set it once, and a single play of either kind
// clears it.
TEST_F(AdaptersTest, TwoLoadedEventsThenOnePlayLeaveNothingReady) {
    online();
    secondSdk->fire(true, 3, SecondAdEvent::Loaded);
    secondSdk->fire(false, 2, SecondAdEvent::Loaded);
    EXPECT_TRUE(sa->canShowAds);
    calls->clear();
    sa->ShowSuperAInterstitial();
    EXPECT_EQ(calls->front(), "second.playInterstitial 2");
    EXPECT_FALSE(sa->canShowAds);
    secondSdk->fire(false, 2, SecondAdEvent::Shown);
    EXPECT_EQ(messages(msg::SuperAwesomeInterstitialShown.name).size(), 1u);
    // The Shown event has already asked for a reload, which would otherwise be mixed up with the
    // one the failed show makes below.
    calls->clear();
    LogCapture log;
    sa->ShowSuperAInterstitial();
    EXPECT_TRUE(log.contains("Fail Show SA Interstitial"));
    EXPECT_EQ(*calls, SdkCalls{"second.loadInterstitial 2"});
}

// Only a video loaded, an interstitial asked for: it is played, the SDK cannot show it, and
// the waiting question is started all the same.
TEST_F(AdaptersTest, AnInterstitialThatFailsToShowStillClosesTheAdvert) {
    online();
    secondSdk->failShows = true;
    // The video's load sets the shared flag, so the interstitial request below passes the
    // readiness check and reaches the SDK.
    secondSdk->fire(true, 3, SecondAdEvent::Loaded);
    int closed = 0;
    auto hid = SuperAwesomeScript::AdsClosed.add([&] { ++closed; });
    AdManager::ShowSuperAInterstitual.raise();
    SuperAwesomeScript::AdsClosed.remove(hid);
    // No time is run after the request, so the failure is reported during the raise itself; the
    // handler had to be added before it.
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(sa->canShowAds);
    EXPECT_TRUE(messages(msg::SuperAwesomeInterstitialShown.name).empty()) << "nothing was shown";
}

// The hooks are static and outlive the components, so a handler left behind could be called on a
// component that is gone. Deactivating the scheduler's object has to detach the scheduler and both
// adapters.
TEST_F(AdaptersTest, DeactivatedAdaptersLeaveEveryHook) {
    ads->gameObject().setActive(false);
    calls->clear();
    for (Hook<>* h : {&AdManager::LoadAdmobInterstitual, &AdManager::ShowAdmobInterstitual,
                      &AdManager::ShowSuperAInterstitual, &AdManager::ShowSuperAVideo,
                      &AdManager::LoadSuperAVideo})
        EXPECT_TRUE(h->empty()) << h->name();
    EXPECT_TRUE(AdmobController::AdsClosed.empty());
    EXPECT_TRUE(SuperAwesomeScript::AdsClosed.empty());
    // The adapter must also have let go of the SDK's own events: a load reported now leaves the
    // flag false.
    firstSdk->last->OnAdLoaded.raise();
    EXPECT_FALSE(admob_->admobInterstitualReceived);
}

TEST_F(AdaptersTest, TheNetworkCheckPostsOnceAndNeverAgain) {
    struct Case {
        bool up;
        const char* log;
    };
    // The failing check goes first, so the second pass has to turn both availability flags from
    // false to true.
    for (const Case& c : {Case{false, "no net"}, Case{true, "yes net"}}) {
        SCOPED_TRACE(c.log);
        // Forgets the first pass's message, so the count of one below belongs to this pass alone.
        clearEvents();
        if (c.up)
            net->respond("http://net.test/check", 204, "");
        else
            net->fail("http://net.test/check", "Could not connect");
        auto obj = std::make_unique<GameObject>(std::string("NetCheck") + c.log);
        // The address is set before the object joins the active scene, so it is in place when the
        // check starts.
        obj->addComponent<NetWorkCheck>()->address = "http://net.test/check";
        LogCapture log;
        active().add(std::move(obj));
        // Long enough for a repeated check to show up as a second message. In the second pass the
        // first object is still in the scene, so it must stay silent as well.
        run(3.0);
        EXPECT_TRUE(log.contains(c.log));
        const auto posted = messages(msg::NetworkCheck.name);
        ASSERT_EQ(posted.size(), 1u);
        EXPECT_EQ(posted[0]["data"], c.up);
        EXPECT_EQ(sa->IsNetworkAvail, c.up);
        EXPECT_EQ(ads->IsNetworkAvail, c.up);
    }
}
