// The remote ad configuration: checked at start, cached in "/JsonFile.json" with its version
// in "jsonversion", applied key by key, and every way it can fail.
#include <gtest/gtest.h>

#include "ads/AdsFixture.h"
#include "engine/store/Stores.h"

using namespace wp;
using namespace wp::test;

namespace {

// Numbers come both as text ("70", "9") and as a plain number (20), so applying this also checks
// that either form is read.
const std::string kConfig =
    R"({"update": "4", "interstitial": {"admob": "70", "saVideo": 20, "saIntertitial": "9"},)"
    R"( "banners": {"admobBanner": "False", "saBanner": "True"}})";

struct AdConfigTest : AdsFixture {
    std::string cacheFile() const { return (data_.path() / "JsonFile.json").string(); }
    // A fresh start with an empty data folder, for one row of a table.
    void restart() {
        // The old run is torn down before its files go, and only the entries are removed, so the
        // folder itself stays in place for SetUp.
        TearDown();
        for (const auto& name : data_.names()) std::filesystem::remove_all(data_ / name);
        SetUp();
    }
    // Set the answer on net before calling this: the check runs within the 0.1 s here. The hooks
    // are watched before the scheduler exists, so none is missed. The weights are 30 for Admob, 20
    // for the SA interstitial and 10 for SA video.
    void startScheduler() {
        watchHooks();
        makeScheduler(30, 20, 10);
        run(0.1);
    }
};

}  // namespace

TEST_F(AdConfigTest, ANewVersionIsCachedAsDownloadedAndApplied) {
    net->respond(kConfigUrl, 200, kConfig);
    LogCapture log;
    startScheduler();
    EXPECT_TRUE(log.contains("good"));
    // The cache must hold the downloaded text byte for byte, not a rewritten form of the parsed
    // values.
    EXPECT_EQ(TempFolder::get(cacheFile()), kConfig);
    EXPECT_EQ(Stores::prefs().getString("jsonversion"), "4");
    EXPECT_EQ(ads->jsonVersion, "4");
    EXPECT_EQ(ads->JsonString, kConfig);
    EXPECT_EQ(ads->AdmobWeight, 70);
    EXPECT_EQ(ads->SuperAVideoWeight, 20);
    EXPECT_EQ(ads->SuperAIntertitialWeight, 9);
    EXPECT_FALSE(ads->admobBanner);
    EXPECT_TRUE(ads->saBanner);
    for (const char* line : {"Admob Banner : False", "SA Banner : True", "Admob Weight : 70",
                             "SA Video Weight : 20", "SA Intertitial Weight : 9"})
        EXPECT_TRUE(log.contains(line)) << line;
    // The delayed set-up, 1 s later: the second network's banner, then the first network loads.
    EXPECT_TRUE(raised.empty());
    run(1.0);
    // With the Admob banner off and the SA banner on, neither StartBanners nor InitAds is raised;
    // the tests with the flags the other way round expect both.
    EXPECT_EQ(raised, (std::vector<std::string>{"SuperAStartBanners", "LoadAdmobInterstitual"}));
    EXPECT_TRUE(log.contains("Admanager SA Start Banners"));
}

TEST_F(AdConfigTest, TheSameVersionIsReadFromTheCacheAndTheDownloadIsNotWritten) {
    const std::string cached =
        R"({"update": "4", "interstitial": {"admob": 5, "saVideo": 6, "saIntertitial": 7},)"
        R"( "banners": {"admobBanner": "True", "saBanner": "False"}})";
    // The cached weights 5, 6 and 7 differ from the 70, 20 and 9 of the download, so the values
    // applied show which text was used.
    TempFolder::put(cacheFile(), cached);
    Stores::prefs().setString("jsonversion", "4");
    net->respond(kConfigUrl, 200, kConfig);
    startScheduler();
    EXPECT_EQ(TempFolder::get(cacheFile()), cached);
    EXPECT_EQ(ads->AdmobWeight, 5);
    EXPECT_EQ(ads->SuperAVideoWeight, 6);
    EXPECT_EQ(ads->SuperAIntertitialWeight, 7);
    // The one request is the version check itself, whose answer already carries the whole
    // configuration.
    EXPECT_EQ(net->requested().size(), 1u);
    run(1.0);
    EXPECT_EQ(raised,
              (std::vector<std::string>{"StartBanners", "InitAds", "LoadAdmobInterstitual"}));
}

// "jsonversion" is shared with the cross-promotion, which stores its own version there. A
// new configuration whose version equals that one still replaces an older cache.
TEST_F(AdConfigTest, ANewVersionEqualToTheCrossPromotionsIsStillTaken) {
    const std::string older =
        R"({"update": "1", "interstitial": {"admob": 5, "saVideo": 6, "saIntertitial": 7},)"
        R"( "banners": {"admobBanner": "True", "saBanner": "False"}})";
    const std::string newer =
        R"({"update": "2", "interstitial": {"admob": 0, "saVideo": 0, "saIntertitial": 99},)"
        R"( "banners": {"admobBanner": "True", "saBanner": "False"}})";
    TempFolder::put(cacheFile(), older);
    Stores::prefs().setString("jsonversion", "2");  // the cross-promotion's version
    net->respond(kConfigUrl, 200, newer);
    startScheduler();
    EXPECT_EQ(TempFolder::get(cacheFile()), newer);
    EXPECT_EQ(Stores::prefs().getString("jsonversion"), "2");
    EXPECT_EQ(ads->AdmobWeight, 0);
    EXPECT_EQ(ads->SuperAIntertitialWeight, 99);
}

// Unlike an unreadable answer, a failed download still leads to the set-up, with the weight left
// at 30 and no cache file written.
TEST_F(AdConfigTest, AFailedDownloadRunsTheSetUpWithTheScenesValues) {
    net->fail(kConfigUrl, "Connection refused");
    startScheduler();
    EXPECT_FALSE(std::filesystem::exists(cacheFile()));
    EXPECT_EQ(ads->AdmobWeight, 30);
    run(1.0);
    EXPECT_EQ(raised,
              (std::vector<std::string>{"StartBanners", "InitAds", "LoadAdmobInterstitual"}));
}

// A text that is not a configuration at the version check: nothing applied, nothing cached,
// no set-up.
TEST_F(AdConfigTest, GarbageEndsTheCheckWithNothingApplied) {
    // Four kinds of bad body: no JSON at all, an object without "update", an array in place of an
    // object, and 71680 opening braces, which test very deep nesting.
    for (const std::string& body :
         {std::string("<html>500</html>"), std::string(R"({"interstitial": {}})"),
          std::string("[1, 2]"), std::string(70 * 1024, '{')}) {
        // Cut to 20 characters so that the long body does not flood a failure message.
        SCOPED_TRACE(body.substr(0, 20));
        restart();
        net->respond(kConfigUrl, 200, body);
        startScheduler();
        // Together with the 0.1 s of the start this passes the 1 s delay, so an empty list means
        // the set-up was left out and not merely still waiting.
        run(1.5);
        EXPECT_FALSE(std::filesystem::exists(cacheFile()));
        EXPECT_EQ(Stores::prefs().getString("jsonversion"), "");
        EXPECT_EQ(ads->AdmobWeight, 30);
        EXPECT_TRUE(raised.empty());
    }
}

// Applying stops at the first key that is missing or not of its kind: what came before it
// holds, the rest keep their values, and no set-up follows.
TEST_F(AdConfigTest, AConfigurationMissingAKeyStopsThereWithoutTheSetUp) {
    // The expected values after the stop. Untouched ones read 30, 10, 20, true and false, which
    // differ from the numbers in the rows.
    struct Case {
        const char* config;
        std::int32_t admob, saVideo, saInterstitial;
        bool admobBanner, saBanner;
    };
    // The rows fix the order of applying: admob, saVideo, saIntertitial, admobBanner, saBanner.
    // With saIntertitial missing, the first two become 1 and 2 while the third stays 20. In the
    // row that has only saBanner, the flag stays false because admobBanner is read before it. The
    // text "3.0" is refused as a weight, so that row changes nothing.
    const Case cases[] = {
        {R"({"update":1,"banners":{"admobBanner":"False","saBanner":"True"}})", 30, 10, 20, true,
         false},
        {R"({"update":1,"interstitial":{"saVideo":1,"saIntertitial":2},"banners":{}})", 30, 10, 20,
         true, false},
        {R"({"update":1,"interstitial":{"admob":1,"saIntertitial":2}})", 1, 10, 20, true, false},
        {R"({"update":1,"interstitial":{"admob":1,"saVideo":2}})", 1, 2, 20, true, false},
        {R"({"update":1,"interstitial":{"admob":1,"saVideo":2,"saIntertitial":3}})", 1, 2, 3, true,
         false},
        {R"({"update":1,"interstitial":{"admob":1,"saVideo":2,"saIntertitial":3},"banners":{"saBanner":"True"}})",
         1, 2, 3, true, false},
        {R"({"update":1,"interstitial":{"admob":1,"saVideo":2,"saIntertitial":3},"banners":{"admobBanner":"False"}})",
         1, 2, 3, false, false},
        {R"({"update":1,"interstitial":{"admob":"3.0","saVideo":2,"saIntertitial":3}})", 30, 10, 20,
         true, false},
        {R"({"update":1,"interstitial":{"admob":1,"saVideo":"lots","saIntertitial":3}})", 1, 10, 20,
         true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.config);
        restart();
        net->respond(kConfigUrl, 200, c.config);
        LogCapture log;
        startScheduler();
        run(1.5);
        EXPECT_EQ(ads->AdmobWeight, c.admob);
        EXPECT_EQ(ads->SuperAVideoWeight, c.saVideo);
        EXPECT_EQ(ads->SuperAIntertitialWeight, c.saInterstitial);
        EXPECT_EQ(ads->admobBanner, c.admobBanner);
        EXPECT_EQ(ads->saBanner, c.saBanner);
        EXPECT_TRUE(raised.empty()) << "no set-up";
        EXPECT_TRUE(log.contains("applying stops"));
    }
}

// Only the text "True" switches a banner network on.
TEST_F(AdConfigTest, BannerFlagsAreTrueOnlyForTrueWithACapital) {
    // The two strings are pasted into the JSON as they stand, so quotes inside them make a text
    // and a bare true makes a boolean. The boolean true counts as on too, while the text "true"
    // does not.
    struct Case {
        const char* admobBanner;
        const char* saBanner;
        bool admob, sa;
    };
    const Case cases[] = {
        {R"("True")", R"("True")", true, true},  {"true", R"("True")", true, true},
        {R"("true")", R"("True")", false, true}, {R"("False")", "false", true, false},
        {R"("true")", R"("TRUE")", true, false},  // both off: the first network
        {"1", R"("yes")", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.admobBanner) + " " + c.saBanner);
        restart();
        net->respond(kConfigUrl, 200,
                     std::string(R"({"update":1,"interstitial":{"admob":1,"saVideo":2,)") +
                         R"("saIntertitial":3},"banners":{"admobBanner":)" + c.admobBanner +
                         R"(,"saBanner":)" + c.saBanner + "}}");
        startScheduler();
        EXPECT_EQ(ads->admobBanner, c.admob);
        EXPECT_EQ(ads->saBanner, c.sa);
    }
}

// A cache that no longer reads is put aside and fetched again, so a bad file cannot stick.
TEST_F(AdConfigTest, ACorruptCacheIsSetAsideAndFetchedAgain) {
    // The text breaks off inside a key. The stored version matches the download, so a readable
    // cache would have been used here.
    TempFolder::put(cacheFile(), "{\"update\": \"4\", \"inter");
    Stores::prefs().setString("jsonversion", "4");
    net->respond(kConfigUrl, 200, kConfig);
    startScheduler();
    EXPECT_EQ(TempFolder::get(cacheFile()), kConfig);
    EXPECT_EQ(ads->AdmobWeight, 70);
    bool setAside = false;
    // Only the word "corrupt" in the name is checked, so the rest of the file name is free to
    // change.
    for (const auto& name : data_.names())
        setAside = setAside || name.find("corrupt") != std::string::npos;
    EXPECT_TRUE(setAside);
}
