#include "ads/AdManager.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "ads/AdsFixture.h"
#include "ads/AdvertsSwitch.h"
#include "app/Messages.h"
#include "cycle/GameDecider.h"
#include "cycle/QuestionGame.h"
#include "engine/bus/MessageBus.h"
#include "unused/TestCallAds.h"

using namespace wp;
using namespace wp::test;

namespace {

struct AdManagerTest : AdsFixture {
    // A scheduler with weights 30 / 20 / 10, online, an advert due, configuration offline.
    void SetUp() override {
        AdsFixture::SetUp();
        // First on every hook, so the hooks are noted in the order they are raised.
        watchHooks();
        makeScheduler(30, 20, 10);
        frames(1);
        MessageBus::post(nullptr, msg::NetworkCheck, true);
        ads->isAdsReady = true;
        ads->adPoints = 2;
        // Calls made while the scheduler starts are dropped, so a test sees only what it causes
        // itself.
        calls->clear();
    }
};

}  // namespace

// Draws on the bounds of the three bands, each with its network ready and not ready.
TEST_F(AdManagerTest, TheDrawPicksABandAndAReadyNetworkShows) {
    struct Case {
        std::int32_t draw;
        bool ready;
        bool answer;
        const char* log;    // "" for none
        const char* first;  // the first hook raised
    };
    // Weights 30, 20 and 10 give the bands 1 to 30, 31 to 50 and 51 to 60. A draw inside a band
    // answers true when its network is ready and otherwise raises a load hook first. A draw above
    // 60 logs no choice and raises the Admob show hook, yet answers false even with the network
    // ready.
    const Case cases[] = {
        {1, true, true, "Going Admob Ads", "ShowAdmobInterstitual"},
        {30, true, true, "Going Admob Ads", "ShowAdmobInterstitual"},
        {30, false, false, "Going Admob Ads", "LoadAdmobInterstitual"},
        {31, true, true, "Going SA Ads Interstitial", "ShowSuperAInterstitual"},
        {50, false, false, "Going SA Ads Interstitial", "LoadSuperAVideo"},
        {51, true, true, "Going SA Ads Video", "ShowSuperAVideo"},
        {60, false, false, "Going SA Ads Video", "LoadSuperAInterstitual"},
        {61, true, false, "", "ShowAdmobInterstitual"},
        {99, false, false, "", "ShowAdmobInterstitual"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("draw " + std::to_string(c.draw) + (c.ready ? " ready" : " not ready"));
        ads->isAdsReady = true;
        ads->adPoints = 2;
        admob_->admobInterstitualReceived = c.ready;
        sa->canShowAds = c.ready;
        raised.clear();
        LogCapture log;
        nextDrawIs(c.draw);
        EXPECT_EQ(ads->OnCheckAds(), c.answer);
        EXPECT_EQ(ads->randomAd, c.draw);
        ASSERT_FALSE(raised.empty());
        EXPECT_EQ(raised.front(), c.first);
        // Checks both ways: the expected line must be there and the other two must not. An empty
        // log text means none of the three may appear.
        for (const char* line :
             {"Going Admob Ads", "Going SA Ads Interstitial", "Going SA Ads Video"})
            EXPECT_EQ(log.contains(line), std::string(c.log) == line) << line;
        // Only a shown advert clears what was due; a miss draws again at the next question.
        EXPECT_EQ(ads->isAdsReady, !c.answer);
        EXPECT_FLOAT_EQ(ads->adPoints, c.answer ? 0.f : 2.f);
    }
}

TEST_F(AdManagerTest, NothingIsShownOfflineOrWhenNoAdvertIsDue) {
    // The network is ready, so the missing due flag and then the missing connection are the only
    // things that stop the advert. No hook at all may be raised, not even one to load.
    admob_->admobInterstitualReceived = true;
    ads->isAdsReady = false;
    EXPECT_FALSE(ads->OnCheckAds());
    ads->isAdsReady = true;
    ads->IsNetworkAvail = false;
    EXPECT_FALSE(ads->OnCheckAds());
    EXPECT_TRUE(raised.empty());
    EXPECT_TRUE(calls->empty());
}

TEST_F(AdManagerTest, WithEveryWeightZeroTheFirstNetworkIsAskedAndTheQuestionGoesOn) {
    // All three bands are empty, so each draw falls beyond them, as 61 does with the usual
    // weights. The advert stays due.
    ads->AdmobWeight = ads->SuperAIntertitialWeight = ads->SuperAVideoWeight = 0;
    for (std::int32_t draw : {1, 50, 99}) {
        SCOPED_TRACE(draw);
        raised.clear();
        nextDrawIs(draw);
        EXPECT_FALSE(ads->OnCheckAds());
        ASSERT_FALSE(raised.empty());
        EXPECT_EQ(raised.front(), "ShowAdmobInterstitual");
        EXPECT_TRUE(ads->isAdsReady);
    }
}

TEST_F(AdManagerTest, WeightsFromOutsideCannotOverflowTheBands) {
    // The three weights add up to 6442450941, far beyond 32 bits. A sum that wrapped below zero
    // would put 99 outside the first band, which has to cover it.
    ads->AdmobWeight = 2147483647;
    ads->SuperAIntertitialWeight = 2147483647;
    ads->SuperAVideoWeight = 2147483647;
    admob_->admobInterstitualReceived = true;
    nextDrawIs(99);
    EXPECT_TRUE(ads->OnCheckAds());
    EXPECT_EQ(raised.front(), "ShowAdmobInterstitual");
}

TEST_F(AdManagerTest, TheFirstAdvertIsDueAtTheEndOfTheThirdQuestion) {
    ads->isAdsReady = false;
    ads->adPoints = 0;
    admob_->admobInterstitualReceived = true;
    for (int question = 1; question <= 3; ++question) {
        SCOPED_TRACE(question);
        nextDrawIs(10);
        // Asked before each question's point is posted, so even the third question begins without
        // an advert.
        EXPECT_FALSE(ads->OnCheckAds()) << "before the question";
        MessageBus::post(nullptr, msg::QuestionOver, 1.0f);
        EXPECT_EQ(ads->isAdsReady, question == 3);
    }
    // The points are spent when the advert falls due, not when it is shown; from then on
    // isAdsReady alone carries it.
    EXPECT_FLOAT_EQ(ads->adPoints, 0);
    nextDrawIs(10);
    EXPECT_TRUE(ads->OnCheckAds()) << "before the fourth question";
}

TEST_F(AdManagerTest, ScenePointsShowAnAdvertAtTheChangeThatReachesTheThreshold) {
    ads->numberOfScenesBetweenAds = 2;
    ads->isAdsReady = false;
    admob_->admobInterstitualReceived = false;
    // One draw is enough for both changes, since the first brings the points only to 1 and the
    // threshold is 2.
    nextDrawIs(10);
    MessageBus::post(nullptr, msg::SceneOver, 1.0f);
    MessageBus::post(nullptr, msg::SceneOver, 1.0f);
    // Not ready: asked to load, the points stay.
    EXPECT_FLOAT_EQ(ads->scenePoints, 2);
    EXPECT_TRUE(ads->isAdsReady);
    admob_->admobInterstitualReceived = true;
    nextDrawIs(10);
    // The points were kept at 2, so this change is past the threshold again and draws once more,
    // this time with the network ready.
    MessageBus::post(nullptr, msg::SceneOver, 1.0f);
    EXPECT_FLOAT_EQ(ads->scenePoints, 0);
    EXPECT_FALSE(ads->isAdsReady);
    EXPECT_EQ(calls->back(), "first.show");
}

TEST_F(AdManagerTest, TheTestButtonFeedsEightPoints) {
    ads->isAdsReady = false;
    ads->adPoints = 0;
    // Set to the eight points of one press, so a single call makes the advert due.
    ads->numberOfActivitiesBetweenAds = 8;
    auto obj = std::make_unique<GameObject>("TestButton");
    // The pointer stays valid after the move below, which hands over ownership without moving the
    // object itself.
    auto* button = obj->addComponent<TestCallAds>();
    active().add(std::move(obj));
    button->callAds();
    EXPECT_TRUE(ads->isAdsReady);
    const auto posted = messages(msg::QuestionOver.name);
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_FLOAT_EQ(posted[0]["data"].get<float>(), 8.0f);
}

TEST_F(AdManagerTest, ChooseNetworkShowsByTheDrawAlone) {
    // No advert is due, yet one is shown: chooseNetwork does not look at the flag. The draw of 45
    // lies in the band 31 to 50.
    ads->isAdsReady = false;
    LogCapture log;
    nextDrawIs(45);
    ads->chooseNetwork();
    EXPECT_TRUE(log.contains("Ad choice number is 45"));
    EXPECT_EQ(raised.front(), "ShowSuperAInterstitual");
    EXPECT_FALSE(ads->isAdsReady);
}

namespace {

// Shared by the whole test process, so a test clears it before counting.
std::vector<std::string> g_questions;

struct CountingGame : QuestionGameOf<CountingGame> {
    // Game number 0, which the app state starts at, runs the memory game.
    CountingGame() : QuestionGameOf("memoryGame") {}
    void SetupQuestion() override { g_questions.push_back("memoryGame"); }
};

}  // namespace

struct GameSceneAdsTest : AdManagerTest {
    // "GameManager" with its decider and a counting game; its first frame asks for the
    // scene's first question.
    GameDecider* openGame() {
        auto game = std::make_unique<GameObject>("GameManager");
        auto* decider = game->addComponent<GameDecider>();
        game->addComponent<CountingGame>();
        active().add(std::move(game));
        g_questions.clear();
        frames(1);
        return decider;
    }
};

// After an advert the question waited for: 0.3 s, the music (when it is on), that question,
// the counters cleared.
TEST_F(GameSceneAdsTest, AnAdvertClosedInTheGameSceneStartsTheQuestionThatWaited) {
    addServices();
    MusicManager::instance()->stopMusic();
    MusicManager::instance()->musicStatus = true;
    ads->isAdsReady = false;
    GameDecider* decider = openGame();
    ASSERT_EQ(g_questions.size(), 1u);  // the scene's first question, no advert due

    // The question's ending asks again with an advert due and the first network ready.
    ads->isAdsReady = true;
    firstSdk->last->OnAdLoaded.raise();
    nextDrawIs(10);
    decider->decideWhichGame();
    EXPECT_EQ(calls->back(), "first.show");
    EXPECT_EQ(g_questions.size(), 1u) << "the question waits for the advert";

    ads->scenePoints = 4;
    LogCapture log;
    firstSdk->last->OnAdClosed.raise();
    EXPECT_TRUE(log.contains("Ads Closed"));
    run(0.25);
    EXPECT_FALSE(musicSource()->isPlaying());
    EXPECT_EQ(g_questions.size(), 1u);
    run(0.1);
    EXPECT_TRUE(musicSource()->isPlaying());
    EXPECT_TRUE(log.contains("Reset Game"));
    EXPECT_EQ(g_questions.size(), 2u);
    EXPECT_FLOAT_EQ(ads->adPoints, 0);
    EXPECT_FLOAT_EQ(ads->scenePoints, 0);
}

// A draw above every band asks the first network to show and answers false, so the question
// starts at once; when an advert does come up over it (the first network's, or the second
// network's through the first one's "not loaded"), its close starts no second question, and
// the game goes on with the next question at the end of this one.
TEST_F(GameSceneAdsTest, AnAdvertOverARunningQuestionStartsNoSecondOne) {
    struct Case {
        const char* name;
        bool firstReady;
        bool secondFailsToShow;
        const char* shown;  // the SDK call that put the advert up (or tried to)
    };
    const Case cases[] = {
        {"the first network shows, then closes", true, false, "first.show"},
        {"the second network's video shows, then closes", false, false, "second.playVideo 3"},
        {"the second network's video fails to show", false, true, "second.playVideo 3"},
    };
    ads->AdmobWeight = ads->SuperAIntertitialWeight = ads->SuperAVideoWeight = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (GameObject* old = GameObject::find("GameManager")) GameObject::destroy(old);
        frames(1);
        ads->isAdsReady = true;
        admob_->admobInterstitualReceived = c.firstReady;
        sa->canShowAds = !c.firstReady;
        secondSdk->failShows = c.secondFailsToShow;
        calls->clear();
        LogCapture log;
        nextDrawIs(70);
        GameDecider* decider = openGame();
        ASSERT_EQ(g_questions.size(), 1u) << "the question started at once";
        ASSERT_NE(std::find(calls->begin(), calls->end(), c.shown), calls->end());

        if (c.firstReady)
            firstSdk->last->OnAdClosed.raise();
        else if (!c.secondFailsToShow)
            secondSdk->fire(true, 3, SecondAdEvent::Closed);
        EXPECT_TRUE(log.contains("Ads Closed"));
        run(0.5);
        EXPECT_EQ(g_questions.size(), 1u) << "no second question over the first";
        EXPECT_FALSE(log.contains("Reset Game"));
        EXPECT_FALSE(ads->isAdsReady);

        // The running question ends: the next one follows, with no advert due.
        decider->decideWhichGame();
        EXPECT_EQ(g_questions.size(), 2u);
        run(0.5);
        EXPECT_EQ(g_questions.size(), 2u);
    }
}

// An advert shown at a screen change has no question waiting: closing it in the game scene
// later starts none.
TEST_F(GameSceneAdsTest, AnAdvertShownBetweenScreensStartsNoQuestionWhenItCloses) {
    ads->numberOfScenesBetweenAds = 1;
    admob_->admobInterstitualReceived = true;
    nextDrawIs(10);
    MessageBus::post(nullptr, msg::SceneOver, 1.0f);
    ASSERT_EQ(calls->back(), "first.show");
    openGame();
    ASSERT_EQ(g_questions.size(), 1u);
    firstSdk->last->OnAdClosed.raise();
    run(0.5);
    EXPECT_EQ(g_questions.size(), 1u);
}

TEST_F(AdManagerTest, AnAdvertClosedOutsideTheGameSceneOnlyBringsTheMusicBack) {
    addServices();
    MusicManager::instance()->stopMusic();
    MusicManager::instance()->musicStatus = true;
    // Counters that are not zero make the clearing visible.
    ads->adPoints = 2;
    ads->scenePoints = 3;
    LogCapture log;
    SuperAwesomeScript::AdsClosed.raise();
    run(0.4);
    EXPECT_TRUE(musicSource()->isPlaying());
    EXPECT_FALSE(log.contains("Reset Game"));
    EXPECT_FLOAT_EQ(ads->adPoints, 0);
    EXPECT_FLOAT_EQ(ads->scenePoints, 0);

    // With the music switched off it stays off.
    MusicManager::instance()->stopMusic();
    SuperAwesomeScript::AdsClosed.raise();
    run(0.4);
    EXPECT_FALSE(musicSource()->isPlaying());
}

// With the grown-ups' switch off, a whole run of questions and scene changes with both
// networks ready and online never asks either network to load or show anything.
struct AdvertsOffTest : AdsFixture {};

TEST_F(AdvertsOffTest, NoLoadAndNoShowThroughAWholeRun) {
    // Set before the scheduler is made, so its start and its delayed set-up are covered as well.
    AdvertsSwitch::setOff(true);
    calls->clear();
    makeScheduler(30, 20, 10, 1, 1);
    run(3);
    // Online and with both networks ready, so the switch is the one thing left to hold the adverts
    // back.
    MessageBus::post(nullptr, msg::NetworkCheck, true);
    admob_->admobInterstitualReceived = true;
    sa->canShowAds = true;
    int yes = 0;
    // Forty rounds of 0.5 s, 20 s in all, each trying the points, the check before a question and
    // the direct choice.
    for (int i = 0; i < 40; ++i) {
        MessageBus::post(nullptr, msg::QuestionOver, 1.0f);
        MessageBus::post(nullptr, msg::SceneOver, 1.0f);
        if (ads->OnCheckAds()) ++yes;
        ads->chooseNetwork();
        run(0.5);
    }
    EXPECT_EQ(yes, 0);
    // Without this an empty list would pass the loop below even if the adapters had never run.
    EXPECT_FALSE(calls->empty()) << "the adapters were set up";
    for (const std::string& call : *calls) {
        EXPECT_EQ(call.find("load"), std::string::npos) << call;
        EXPECT_EQ(call.find("show"), std::string::npos) << call;
        EXPECT_EQ(call.find("play"), std::string::npos) << call;
    }

    // The same scheduler must work again without being rebuilt; a draw of 1 falls in the first
    // band.
    AdvertsSwitch::setOff(false);
    ads->isAdsReady = true;
    nextDrawIs(1);
    EXPECT_TRUE(ads->OnCheckAds()) << "switched on again, a ready advert shows";
}
