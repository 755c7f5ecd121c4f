// The house-advert networks: what a downloaded description and its pictures must be before
// they are shown, and the full-screen panel with its close button after 5 s.
#include "ads/sdk/house/HouseAdvert.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "ads/AdsFixture.h"
#include "ads/sdk/house/AdvertPanel.h"
#include "ads/sdk/house/HouseFirstAdSdk.h"
#include "ads/sdk/house/HouseSecondAdSdk.h"
#include "app/Messages.h"
#include "engine/bus/MessageBus.h"
#include "engine/content/ContentLoader.h"
#include "engine/content/Picture.h"
#include "engine/net/ServiceAddresses.h"
#include "engine/platform/PictureCodec.h"
#include "engine/render/ui/Button.h"
#include "engine/render/ui/Image.h"
#include "support/PngBytes.h"

using namespace wp;
using namespace wp::test;

namespace {

// Given to ServiceAddresses in SetUp and used to spell out the addresses the fake network answers.
// Picture paths in a description are relative, so an accepted one has to come back with this in
// front.
const std::string kBase = "http://ads.test/";

// Adds to AdsFixture what the house network needs: a service address to resolve descriptions and
// pictures against, and the built content folder. Both sit in shared singletons, so TearDown puts
// them back for the tests that follow.
struct HouseAdvertTest : AdsFixture {
    void SetUp() override {
        AdsFixture::SetUp();
        ServiceAddresses::setBase(kBase);
        ContentLoader::instance().setRoot(std::filesystem::path(WORDPETS_BUILD_DIR) / "content");
    }
    void TearDown() override {
        // Comes before AdsFixture::TearDown, so that a panel still open at the end of a test is
        // closed while the SDKs and the network backend are still installed.
        if (AdvertPanel* p = AdvertPanel::current()) p->close();
        ServiceAddresses::setBase("");
        ContentLoader::instance().locateRoot();
        AdsFixture::TearDown();
    }
    // Loads one advert through a HouseAdvert; the error ("" on success).
    std::string loadOne(HouseAdvertKind kind, std::shared_ptr<HouseAdvertContent>* out = nullptr) {
        // The advert and the variables its callback captures by reference live in this call alone,
        // so the load has to finish before the function returns; the check of done below confirms
        // that it did.
        HouseAdvert advert;
        bool done = false;
        std::string error;
        // The pair ends up as the query of the request: the tests register their description under
        // "ads/d.json?max_ad_content_rating=G", and a different key or value here would miss that
        // reply.
        advert.load(kBase + "ads/d.json", kind, {{"max_ad_content_rating", "G"}},
                    [&](std::shared_ptr<HouseAdvertContent> a, const std::string& e) {
                        done = true;
                        error = e;
                        if (out) *out = a;
                        EXPECT_EQ(a == nullptr, !e.empty());
                    });
        // 0.2 s is 12 frames, each with a network poll, which leaves room for the description and
        // then the pictures it names to arrive in turn.
        run(0.2);
        EXPECT_TRUE(done);
        return error;
    }
};

}  // namespace

// Calls readDescription directly, without any download. A refused row has to give an error
// containing its own fragment, so a description turned down for a different reason still fails the
// test.
TEST_F(HouseAdvertTest, OnlyAWellFormedDescriptionUnderTheServiceIsTaken) {
    struct Case {
        HouseAdvertKind kind;
        std::string text;
        const char* error;  // part of the error, "" for none
    };
    const auto I = HouseAdvertKind::Interstitial;
    const auto V = HouseAdvertKind::Video;
    // The JSON objects among the refused rows each break one rule and keep the rest valid. Nine
    // frames are one too many, as eight get past the description in the 32 MiB test below. The
    // last row is 71,680 spaces and "{}", which is still valid JSON, so it has to be turned down
    // for its size and not for its missing kind.
    const Case cases[] = {
        {I, R"({"kind":"interstitial","rating":"G","adverts":[{"picture":"ads/a.png"}]})", ""},
        {V, R"({"kind":"video","rating":"G","seconds":9,"frames":["ads/1.png","ads/2.png"]})", ""},
        {I, "not json at all", "not a JSON object"},
        {I, "[1,2,3]", "not a JSON object"},
        {I, R"({"kind":"video","rating":"G","adverts":[{"picture":"a.png"}]})", "not of a"},
        {I, R"({"kind":"interstitial","rating":"PG","adverts":[{"picture":"a.png"}]})", "rated G"},
        {I, R"({"kind":"interstitial","adverts":[{"picture":"a.png"}]})", "rated G"},
        {I, R"({"kind":"interstitial","rating":"G","adverts":[]})", "no list"},
        {I, R"({"kind":"interstitial","rating":"G","adverts":"a.png"})", "no list"},
        {I, R"({"kind":"interstitial","rating":"G","adverts":[{"picture":7}]})", "not a path"},
        {I, R"({"kind":"interstitial","rating":"G","adverts":[{"picture":"../../etc/passwd"}]})",
         "outside"},
        {I, R"({"kind":"interstitial","rating":"G","adverts":[{"picture":"http://x.test/a.png"}]})",
         "outside"},
        {I, R"({"kind":"interstitial","rating":"G","adverts":[{"picture":"/a.png"}]})", "outside"},
        {I, R"({"kind":"interstitial","rating":"G","adverts":[{"picture":"a b.png"}]})", "outside"},
        {V, R"({"kind":"video","rating":"G","seconds":0,"frames":["1.png"]})", "length"},
        {V, R"({"kind":"video","rating":"G","seconds":"9","frames":["1.png"]})", "length"},
        {V, R"({"kind":"video","rating":"G","seconds":1e9,"frames":["1.png"]})", "length"},
        {V, R"({"kind":"video","rating":"G","seconds":9,"frames":[]})", "frames"},
        {V,
         R"({"kind":"video","rating":"G","seconds":9,"frames":["1","2","3","4","5","6","7","8","9"]})",
         "frames"},
        {I, std::string(70 * 1024, ' ') + "{}", "bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 90));
        const auto plan = HouseAdvert::readDescription(c.text, c.kind);
        if (!*c.error) {
            EXPECT_EQ(plan.error, "");
            // Stops here on an empty list, because the next line reads the first element. rfind
            // with position 0 matches at the very start or not at all, which makes it a test for
            // the prefix.
            ASSERT_FALSE(plan.pictureUrls.empty());
            EXPECT_EQ(plan.pictureUrls[0].rfind(kBase, 0), 0u) << plan.pictureUrls[0];
        } else {
            EXPECT_NE(plan.error.find(c.error), std::string::npos) << plan.error;
        }
    }
}

// The description stays good throughout while the reply for its one picture changes. Each row
// loads through a new HouseAdvert, so no failure is carried over within the object.
TEST_F(HouseAdvertTest, APictureMustBeASanePngBeforeItIsDecoded) {
    const std::string description =
        R"({"kind":"interstitial","rating":"G","adverts":[{"picture":"ads/a.png"}]})";
    net->respond(kBase + "ads/d.json?max_ad_content_rating=G", 200, description);
    struct Case {
        std::string body;
        long status;
        const char* error;
    };
    // 1921 is one pixel wider than the 1920 x 1080 that is allowed. The PNG cut to 40 bytes still
    // holds its 8-byte signature and 25-byte header chunk, so it passes the checks of type and
    // size and fails at decoding.
    const Case cases[] = {
        {png(16, 9), 200, ""},
        {"<html>nope</html>", 200, "not a PNG"},
        {hugePngHeader(), 200, "30000 x 30000"},
        {pngHeader(1921, 1080), 200, "1921 x 1080"},
        {png(16, 9).substr(0, 40), 200, "does not decode"},
        {"", 500, "no picture"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        net->respond(kBase + "ads/a.png", c.status, c.body);
        std::shared_ptr<HouseAdvertContent> advert;
        const std::string error = loadOne(HouseAdvertKind::Interstitial, &advert);
        if (!*c.error) {
            ASSERT_NE(advert, nullptr) << error;
            ASSERT_EQ(advert->pictures.size(), 1u);
            EXPECT_EQ(advert->pictures[0]->width, 16);
        } else {
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
        }
    }
    // Replaces the good description, so it has to come after the loop. The error must tell a
    // missing description from a missing picture.
    net->respond(kBase + "ads/d.json?max_ad_content_rating=G", 500, "");
    EXPECT_NE(loadOne(HouseAdvertKind::Interstitial).find("no description"), std::string::npos);
}

TEST_F(HouseAdvertTest, PicturesComeAtTheScreensDensityAndWaitForTheirFirstDraw) {
    const std::string description =
        R"({"kind":"interstitial","rating":"G","adverts":[{"picture":"ads/a.png"}]})";
    net->respond(kBase + "ads/d.json?max_ad_content_rating=G", 200, description);
    net->respond(kBase + "ads/a.png", 200, png(16, 10));
    struct Case {
        int screen;
        bool oneXServed;
        std::string oneXBody;
        int fileWidth;  // of the picture taken; 0: the load fails
        int layoutWidth;
        const char* error;
    };
    // The 2x file is served in every row, so the last two show that the fallback is for an absent
    // 1x file: one that is there but too large or broken fails the load. 961 is one pixel over
    // half of 1920.
    const Case cases[] = {
        {2, true, png(8, 5), 16, 16, ""},
        {1, true, png(8, 5), 8, 16, ""},
        {1, false, "", 16, 16, ""},  // no 1x file: the 2x one
        // A 1x file may be a full screen at 1x, no more.
        {1, true, pngHeader(961, 540), 0, 0, "961 x 540"},
        {1, true, png(8, 5).substr(0, 60), 0, 0, "does not decode"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.screen) + "x " + std::to_string(c.fileWidth));
        ContentLoader::instance().setDensity(c.screen);
        // The fake network keeps its replies from row to row, so the row without a 1x file must
        // set the 404 itself or it would get the picture of the row before.
        if (c.oneXServed)
            net->respond(kBase + "ads/a@1x.png", 200, c.oneXBody);
        else
            net->respond(kBase + "ads/a@1x.png", 404, "");
        std::shared_ptr<HouseAdvertContent> advert;
        const std::string error = loadOne(HouseAdvertKind::Interstitial, &advert);
        if (!c.fileWidth) {
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
            continue;
        }
        ASSERT_NE(advert, nullptr) << error;
        ASSERT_EQ(advert->pictures.size(), 1u);
        const Picture& pic = *advert->pictures[0];
        EXPECT_EQ(pic.width, c.layoutWidth);
        // Has to be checked before pixels() is called, since that call is what produces the
        // decoded image. A file that cannot be decoded is nevertheless reported at load, as the
        // last row shows.
        EXPECT_EQ(pic.surface, nullptr) << "decoded on arrival";
        ASSERT_NE(pic.pixels(), nullptr);
        EXPECT_EQ(pic.pixels()->w, c.fileWidth);
    }
    // The loader is one shared instance, so the density is set back to 2 for the tests that
    // follow.
    ContentLoader::instance().setDensity(2);
}

// At 4 bytes a pixel a 1920 x 1080 frame takes 8,294,400 bytes. Four make 33,177,600, just under
// the 33,554,432 of 32 MiB, and five make 41,472,000.
TEST_F(HouseAdvertTest, AVideoOfMorePicturesThanAnAdvertCanTakeIsRefused) {
    // Eight full-screen frames would take 63 MiB decoded; the fifth goes over 32 MiB.
    std::string frames;
    for (int i = 0; i < 8; ++i) frames += std::string(i ? "," : "") + "\"ads/f.png\"";
    net->respond(kBase + "ads/d.json?max_ad_content_rating=G", 200,
                 R"({"kind":"video","rating":"G","seconds":9,"frames":[)" + frames + "]}");
    net->respond(kBase + "ads/f.png", 200, png(1920, 1080));
    EXPECT_NE(loadOne(HouseAdvertKind::Video).find("more than 32 MiB"), std::string::npos);
    // The eight entries share one address, yet each is requested for itself, so the count tells
    // how far the load got: pictures are fetched one after another and nothing is asked for after
    // the fifth.
    EXPECT_EQ(std::count(net->requested().begin(), net->requested().end(), kBase + "ads/f.png"), 5);
}

namespace {

// Builds content for the panel without network or description. The name given to each picture
// becomes its path, which is how the panel tests tell which frame is on the screen.
std::shared_ptr<HouseAdvertContent> advertOf(HouseAdvertKind kind, int pictures, float seconds) {
    auto a = std::make_shared<HouseAdvertContent>();
    a->kind = kind;
    a->seconds = seconds;
    for (int i = 0; i < pictures; ++i)
        a->pictures.push_back(PictureCodec::decode(png(16 + i, 9), "frame" + std::to_string(i)));
    return a;
}

}  // namespace

TEST_F(HouseAdvertTest, TheInterstitialPanelOffersItsCloseButtonAfterFiveSeconds) {
    addServices();
    // The music has to be playing beforehand, or finding it silent once the panel is open would
    // prove nothing.
    ASSERT_TRUE(musicSource()->isPlaying());
    int closed = 0;
    AdvertPanel* panel =
        AdvertPanel::open(advertOf(HouseAdvertKind::Interstitial, 1, 0), [&] { ++closed; });
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(musicSource()->isPlaying()) << "the advert is not talked over";
    // The button exists from the start but is inactive, so it is looked up with the variant that
    // also finds inactive objects.
    GameObject* close = GameObject::findIncludingInactive("AdCloseBtn");
    ASSERT_NE(close, nullptr);
    // 4.9 s is 294 frames and the 0.15 s further down adds 9, so the two checks stand at 4.9 s and
    // 5.05 s, on either side of the five seconds.
    run(4.9);
    EXPECT_FALSE(close->activeInHierarchy());
    EXPECT_FALSE(GameObject::findIncludingInactive("AdProgress")->activeInHierarchy());
    run(0.15);
    ASSERT_TRUE(close->activeInHierarchy());
    EXPECT_EQ(GameObject::find("Picture")->getComponent<Image>()->currentPicture()->path, "frame0");
    // It stays until the child closes it.
    run(20);
    EXPECT_EQ(closed, 0);
    close->getComponent<Button>()->click();
    // The callback has already run when click() returns, with no frame in between. The panel
    // object is looked for after a few more frames.
    EXPECT_EQ(closed, 1);
    run(0.1);
    EXPECT_EQ(GameObject::find("AdvertPanel"), nullptr);
    EXPECT_EQ(AdvertPanel::current(), nullptr);
}

// Three frames share 9 s, so each stays for 3 s. At 4.5 s the bar stands at 4.5 / 9 = 0.5 and the
// second picture, frame1, is up. The close button is still hidden then and appears by 5.5 s.
TEST_F(HouseAdvertTest, TheVideoRunsItsFramesWithAProgressBarAndEndsByItself) {
    int closed = 0;
    ASSERT_NE(AdvertPanel::open(advertOf(HouseAdvertKind::Video, 3, 9), [&] { ++closed; }),
              nullptr);
    Image* picture = GameObject::find("Picture")->getComponent<Image>();
    Image* bar = GameObject::find("AdProgress")->getComponent<Image>();
    run(1.0);
    EXPECT_EQ(picture->currentPicture()->path, "frame0");
    run(3.5);  // 4.5 s: half way
    EXPECT_NEAR(bar->fillAmount, 0.5, 0.01);
    EXPECT_EQ(picture->currentPicture()->path, "frame1");
    EXPECT_FALSE(GameObject::findIncludingInactive("AdCloseBtn")->activeInHierarchy());
    run(1.0);
    EXPECT_TRUE(GameObject::find("AdCloseBtn")->activeInHierarchy());
    EXPECT_EQ(closed, 0);
    run(3.6);
    // 9.1 s have passed, just over the length of the video, and nobody has clicked: the panel
    // closes itself and reports it once.
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(AdvertPanel::current(), nullptr);
}

// The second network's events from the house network: a play with nothing loaded fails to
// show; a failed load is not asked again for a while.
TEST_F(HouseAdvertTest, TheSecondHouseNetworkReportsItsEvents) {
    HouseSecondAdSdk sdk;
    std::vector<std::pair<std::int32_t, SecondAdEvent>> events;
    sdk.setCallbackVideo([&](std::int32_t id, SecondAdEvent e) { events.emplace_back(id, e); });
    // No frame runs between this call and the check, so the failure is reported from within
    // playVideo.
    sdk.playVideo(3);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].second, SecondAdEvent::FailedToShow);

    const std::string url = kBase + "ads/second/video.json?max_ad_content_rating=G";
    net->respond(url, 500, "");
    sdk.loadVideo(3);
    run(0.1);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].second, SecondAdEvent::FailedToLoad);
    // The second load inside the pause sends no request and raises no event either: the next event
    // counted, the third, is the Loaded of the later attempt.
    const auto asked = net->requested().size();
    sdk.loadVideo(3);
    run(0.1);
    EXPECT_EQ(net->requested().size(), asked) << "not again at once";

    net->respond(url, 200, R"({"kind":"video","rating":"G","seconds":6,"frames":["ads/v.png"]})");
    net->respond(kBase + "ads/v.png", 200, png(16, 9));
    // The mended reply alone is not enough; the pause after the failed load has to pass before
    // loadVideo asks the network again.
    run(HouseSecondAdSdk::kRetryAfterSeconds);
    sdk.loadVideo(3);
    run(0.2);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[2].second, SecondAdEvent::Loaded);
    // Asked again while it is loaded: it says so again, without a download.
    const auto before = net->requested().size();
    sdk.loadVideo(3);
    // Checked without running a frame: for an advert it already holds, loadVideo reports Loaded
    // before it returns.
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[3].second, SecondAdEvent::Loaded);
    EXPECT_EQ(net->requested().size(), before);
    sdk.playVideo(3);
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[4].second, SecondAdEvent::Shown);
    ASSERT_NE(AdvertPanel::current(), nullptr);
    // The video lasts 6 s, so 6.1 s takes it past its end and Closed comes without a click.
    run(6.1);
    ASSERT_EQ(events.size(), 6u);
    EXPECT_EQ(events[5].second, SecondAdEvent::Closed);
}

// The second network's one flag says an advert of either kind is ready: with only its
// interstitial loaded, a video asked for cannot show. That is reported as failed to show,
// the waiting question is let go, and no "shown" is posted; a video that does come up on
// the screen is posted once.
TEST_F(HouseAdvertTest, AHouseVideoIsPostedAsShownOnlyOnceItIsOnTheScreen) {
    // Takes the place of the recording SDK, so calls and secondSdk tell nothing about the second
    // network in this test.
    AdSdks::installSecond(std::make_unique<HouseSecondAdSdk>());
    makeScheduler();
    MessageBus::post(nullptr, msg::NetworkCheck, true);
    const std::string interstitial = kBase + "ads/second/interstitial.json?max_ad_content_rating=G";
    const std::string video = kBase + "ads/second/video.json?max_ad_content_rating=G";
    net->respond(interstitial, 200,
                 R"({"kind":"interstitial","rating":"G","adverts":[{"picture":"ads/a.png"}]})");
    net->respond(kBase + "ads/a.png", 200, png(16, 9));
    // The video's failure leaves the interstitial as the one advert loaded, so canShowAds becomes
    // true below although no video can play.
    net->respond(video, 500, "");
    sa->OnLoadSAInterstitial();
    sa->OnLoadDSAVideoAds();
    run(0.2);
    ASSERT_TRUE(sa->canShowAds);

    int closed = 0;
    // AdsClosed is a static hook and the handler captures a local by reference, so it is removed
    // by its id before the test ends.
    auto id = SuperAwesomeScript::AdsClosed.add([&] { ++closed; });
    LogCapture log;
    AdManager::ShowSuperAVideo.raise();
    // 3 is the video placement that makeScheduler sets. The log line, the closing and the absent
    // message are all checked without a frame in between, so the raise has been answered in full
    // by the time it returns.
    EXPECT_TRUE(log.contains("adFailedToShow for 3"));
    // AdsClosed is raised even though nothing appeared; whoever waits for the advert to end is
    // released by a failed show just as by a finished one.
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(AdvertPanel::current(), nullptr);
    EXPECT_TRUE(messages(msg::SuperAwesomeVideoShown.name).empty());

    net->respond(video, 200, R"({"kind":"video","rating":"G","seconds":6,"frames":["ads/v.png"]})");
    net->respond(kBase + "ads/v.png", 200, png(16, 9));
    // Waits out the pause that the failed video load started; an earlier request would not reach
    // the new reply.
    run(HouseSecondAdSdk::kRetryAfterSeconds);
    sa->OnLoadDSAVideoAds();
    run(0.2);
    ASSERT_TRUE(sa->canShowAds);
    AdManager::ShowSuperAVideo.raise();
    EXPECT_NE(AdvertPanel::current(), nullptr);
    EXPECT_EQ(messages(msg::SuperAwesomeVideoShown.name).size(), 1u);
    run(6.5);
    // One closing from the failed show and one from the video that ran its 6 s. The message count
    // after it stays at 1, so closing posts no second "shown".
    EXPECT_EQ(closed, 2);
    SuperAwesomeScript::AdsClosed.remove(id);
    EXPECT_EQ(messages(msg::SuperAwesomeVideoShown.name).size(), 1u);
}
