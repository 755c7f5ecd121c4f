// Adverts through the real binary and a real wordpets-services on a free loopback port: the
// configuration downloaded and cached, 36 right balloons with no advert (the shipped spacing),
// then the house advert with its badge, its close button only after 5 s, closed, and the next
// question; and play with the server gone or failing: no advert, no hang. The failure runs
// use the game's content with adverts due after five questions, so they meet a due advert
// soon.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "e2e/ControlClient.h"
#include "e2e/GameRun.h"
#include "e2e/PipedChild.h"
#include "e2e/PopBalloonPlay.h"
#include "e2e/ServicesProcess.h"
#include "e2e/TextContrast.h"

using nlohmann::json;
using namespace wp::e2e;
using namespace wp::e2e::popballoon;

namespace {

const std::string kPrompt = "audio/questions/pop-balloon-with-the-word";

// The built services folder, with a configuration of our own.
class ServedCopy {
  public:
    explicit ServedCopy(const std::string& config) : root_(uniqueTempPath("wordpets-served")) {
        std::filesystem::copy(ServicesProcess::contentRoot(), root_,
                              std::filesystem::copy_options::recursive);
        std::ofstream(root_ / "adconfig.json", std::ios::trunc) << config;
    }
    ~ServedCopy() {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    std::string str() const { return root_.string(); }

  private:
    std::filesystem::path root_;
};

struct PlayLog {
    ControlClient& game;
    json events = json::array();

    void pull() {
        for (const auto& e : game.trace()) events.push_back(e);
    }
    bool logged(const std::string& text) const {
        for (const auto& e : ControlClient::ofKind(events, "log"))
            if (e.value("text", "") == text) return true;
        return false;
    }
    int count(const std::string& messageType) const {
        int n = 0;
        for (const auto& e : ControlClient::ofKind(events, "message"))
            if (e.value("type", "") == messageType) ++n;
        return n;
    }
};

bool onScreen(ControlClient& game, const std::string& name) {
    const json o = game.object(name);
    return o.is_object() && o.value("active", false) && o.value("drawn", false);
}

// Plays the right balloon of the question on screen; false if it found none.
bool popRightBalloon(PlayLog& run) {
    if (!run.game.advanceUntil(balloonsUp, 10.0)) return false;
    run.pull();
    const json objects = run.game.objects();
    const int right = balloonShowing(objects, spokenWord(run.events));
    if (right < 0) return false;
    return tapBalloon(run.game, objects, right);
}

std::vector<std::string> argsFor(const DataFolder& data, const std::string& services) {
    auto args = fixedClockArgs(data);
    args.insert(args.end(), {"--services", services});
    return args;
}

// The game's built content, the same in every file but the start scene, whose ad scheduler
// asks for `activities` finished questions between adverts. Links to the built files keep it
// cheap.
class ContentWithSpacing {
  public:
    explicit ContentWithSpacing(int activities) : root_(uniqueTempPath("wordpets-spacing")) {
        const std::filesystem::path built = gameContent();
        std::filesystem::create_directories(root_ / "scenes");
        for (const auto& entry : std::filesystem::directory_iterator(built))
            if (entry.path().filename() != "scenes")
                std::filesystem::create_symlink(entry.path(), root_ / entry.path().filename());
        for (const auto& entry : std::filesystem::directory_iterator(built / "scenes"))
            if (entry.path().filename() != "Start.json")
                std::filesystem::create_symlink(entry.path(),
                                                root_ / "scenes" / entry.path().filename());
        std::ifstream in(built / "scenes" / "Start.json");
        json start = json::parse(in);
        for (auto& object : start["objects"])
            if (object.value("name", "") == "AdManager")
                for (auto& component : object["components"])
                    if (component.value("type", "") == "AdManager")
                        component["numberOfActivitiesBetweenAds"] = activities;
        std::ofstream(root_ / "scenes" / "Start.json") << start.dump(1);
    }
    ~ContentWithSpacing() {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    // The game's options with this content in place of the built one.
    std::vector<std::string> args(std::vector<std::string> base) const {
        for (std::size_t i = 0; i + 1 < base.size(); ++i)
            if (base[i] == "--content") base[i + 1] = root_.string();
        return base;
    }

  private:
    std::filesystem::path root_;
};

}  // namespace

TEST(AdvertsE2E, After36QuestionsAHouseAdvertShowsClosesAfterFiveSecondsAndTheGameGoesOn) {
    // Every draw falls to the first network, so the advert is due and ready at the 37th.
    ServedCopy served(R"({"update": "7", "interstitial": {"admob": "99", "saIntertitial": "0",
        "saVideo": "0"}, "banners": {"admobBanner": "True", "saBanner": "False"}})");
    ServicesProcess services({"--root", served.str()});
    ASSERT_TRUE(services.running());
    DataFolder data("adverts");
    const auto args = argsFor(data, services.baseUrl());
    firstRun(args);
    ControlClient game(args);
    PlayLog run{game};
    ASSERT_TRUE(intoPopBalloon(game));
    run.pull();
    EXPECT_TRUE(run.logged("yes net"));
    EXPECT_TRUE(run.logged("good"));
    EXPECT_TRUE(run.logged("Admob Weight : 99"));
    // Cached as downloaded, with its version.
    std::ifstream cache(data.str() + "/JsonFile.json");
    std::string cached((std::istreambuf_iterator<char>(cache)), {});
    EXPECT_NE(cached.find("\"update\": \"7\""), std::string::npos) << cached;
    // The first network's request asked for adverts rated for everyone.
    bool rated = false;
    for (const auto& e : ControlClient::ofKind(run.events, "http"))
        rated = rated ||
                e.value("url", "").find("ads/first/interstitial.json?max_ad_content_rating=G") !=
                    std::string::npos;
    EXPECT_TRUE(rated);

    for (int question = 1; question <= 36; ++question) {
        SCOPED_TRACE(question);
        ASSERT_TRUE(popRightBalloon(run));
        // The next question is decided 3 s after a right balloon (7.5 s after the sixth of a
        // run, which ends in a high five); the 37th meets the advert.
        game.advance(question % 6 == 0 ? 7.7 : 3.2);
        ASSERT_EQ(game.object("AdvertPanel").is_object(), question == 36);
    }
    run.pull();
    EXPECT_EQ(run.count("QUESTIONOVER"), 36);
    EXPECT_TRUE(run.logged("Going Admob Ads"));
    EXPECT_TRUE(run.logged("Showing AdmobInterstitual"));

    ASSERT_TRUE(game.object("AdvertPanel").value("active", false));
    ASSERT_TRUE(onScreen(game, "Picture")) << game.object("Picture").dump();
    EXPECT_EQ(game.object("BadgeText").value("text", ""), "Advert");
    EXPECT_TRUE(onScreen(game, "BadgeText"));
    contrast::expectReadable(game, "the house advert", "AdvertPanel/");
    EXPECT_FALSE(onScreen(game, "AdCloseBtn"));
    if (const char* dir = std::getenv("WORDPETS_SCREENSHOTS"))
        game.screenshot(std::filesystem::path(dir) / "advert-before-close.png");
    // The picture is no link, and no new question starts under the advert.
    game.tap(5.12, 3.84);
    game.advance(1.0);
    run.pull();
    const std::size_t before = run.events.size();
    EXPECT_TRUE(ControlClient::ofKind(run.events, "url").empty());
    game.advance(3.4);  // 4.4 s after the advert opened, less than a frame of slack
    EXPECT_FALSE(onScreen(game, "AdCloseBtn"));
    game.advance(0.7);
    ASSERT_TRUE(onScreen(game, "AdCloseBtn"));
    if (const char* dir = std::getenv("WORDPETS_SCREENSHOTS"))
        game.screenshot(std::filesystem::path(dir) / "advert-closable.png");
    run.pull();
    for (std::size_t i = before; i < run.events.size(); ++i)
        EXPECT_NE(run.events[i].value("clip", ""), kPrompt) << "a question under the advert";

    game.click("AdCloseBtn");
    game.advance(0.5);
    run.pull();
    EXPECT_FALSE(game.object("AdvertPanel").is_object());
    EXPECT_TRUE(run.logged("OnClose Ads"));
    EXPECT_TRUE(run.logged("Ads Closed"));
    EXPECT_TRUE(run.logged("Reset Game"));
    ASSERT_TRUE(popRightBalloon(run)) << "the next question";
    EXPECT_EQ(game.quit(), 0);
}

// The balloons on the screen (two questions on top of each other would show ten).
namespace {

int balloonCount(ControlClient& game) {
    int n = 0;
    for (const auto& o : game.objects()) {
        const std::string name = o.value("name", "");
        if (name.size() == 8 && name.rfind("Balloon", 0) == 0 && std::isdigit(name.back())) ++n;
    }
    return n;
}

}  // namespace

// With every weight 0 each draw falls above the bands (adverts due after five questions):
// the first network is asked to show while the question starts at once, and its "not
// loaded" falls to the second network's video. When such an advert comes up over the question (or
// fails to), its close starts no second question, and the game goes on.
TEST(AdvertsE2E, AnAdvertOverARunningQuestionLeavesThatQuestionAlone) {
    ServedCopy served(R"({"update": "8", "interstitial": {"admob": "0", "saIntertitial": "0",
        "saVideo": "0"}, "banners": {"admobBanner": "True", "saBanner": "False"}})");
    struct Case {
        const char* name;
        std::vector<std::string> faults;
        const char* sign;  // the log line of the advert coming up, or failing to
    };
    const Case cases[] = {
        {"the first network's interstitial", {}, "Showing AdmobInterstitual"},
        {"the second network's video", {"--fault", "500@/ads/first/"}, "adShown for 3"},
        {"the second network's video failing to show",
         {"--fault", "500@/ads/first/", "--fault", "500@/ads/second/video"},
         "adFailedToShow for 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> serverArgs = {"--root", served.str()};
        serverArgs.insert(serverArgs.end(), c.faults.begin(), c.faults.end());
        ServicesProcess services(serverArgs);
        ASSERT_TRUE(services.running());
        DataFolder data("adverts-over-question");
        const ContentWithSpacing content(5);
        const auto args = content.args(argsFor(data, services.baseUrl()));
        firstRun(args);
        ControlClient game(args);
        PlayLog run{game};
        ASSERT_TRUE(intoPopBalloon(game));
        bool seen = false;
        for (int question = 1; question <= 9 && !seen; ++question) {
            SCOPED_TRACE(question);
            ASSERT_TRUE(popRightBalloon(run));
            game.advance(3.2);
            run.pull();
            seen = run.logged(c.sign);
        }
        ASSERT_TRUE(seen);
        EXPECT_TRUE(run.logged("Admob Weight : 0"));
        ASSERT_TRUE(game.advanceUntil(balloonsUp, 10.0)) << "the question runs under the advert";
        EXPECT_EQ(balloonCount(game), 5);
        if (game.object("AdvertPanel").is_object()) {
            if (const char* dir = std::getenv("WORDPETS_SCREENSHOTS"))
                game.screenshot(std::filesystem::path(dir) / "advert-over-question.png");
            // Closed with its button, which comes after 5 s (a short video may end first).
            game.advance(5.2);
            if (onScreen(game, "AdCloseBtn")) game.click("AdCloseBtn");
            ASSERT_TRUE(game.advanceUntil(
                [](ControlClient& g) { return !g.object("AdvertPanel").is_object(); }, 60));
        }
        game.advance(1.0);
        run.pull();
        EXPECT_TRUE(run.logged("Ads Closed"));
        EXPECT_FALSE(run.logged("Reset Game"));
        EXPECT_LE(balloonCount(game), 5) << "no second question over the first";
        if (const char* dir = std::getenv("WORDPETS_SCREENSHOTS"))
            game.screenshot(std::filesystem::path(dir) / "after-advert-over-question.png");
        ASSERT_TRUE(popRightBalloon(run)) << "the question under the advert is still played";
        game.advance(3.2);
        ASSERT_TRUE(popRightBalloon(run)) << "and the next one";
        EXPECT_EQ(game.quit(), 0);
    }
}

TEST(AdvertsE2E, WithTheServerStoppedNoAdvertEverShowsAndNothingHangs) {
    const std::string gone = ServicesProcess::stoppedBaseUrl();
    ASSERT_FALSE(gone.empty());
    DataFolder data("adverts-offline");
    const ContentWithSpacing content(5);
    const auto args = content.args(argsFor(data, gone));
    firstRun(args);
    ControlClient game(args);
    PlayLog run{game};
    ASSERT_TRUE(intoPopBalloon(game));
    for (int question = 1; question <= 7; ++question) {
        SCOPED_TRACE(question);
        ASSERT_TRUE(popRightBalloon(run));
        game.advance(3.2);
        EXPECT_FALSE(game.object("AdvertPanel").is_object());
    }
    run.pull();
    EXPECT_TRUE(run.logged("no net"));
    EXPECT_FALSE(run.logged("yes net"));
    EXPECT_EQ(run.count("OnNetWorkCheck"), 1);
    EXPECT_EQ(run.count("QUESTIONOVER"), 7);
    EXPECT_FALSE(std::filesystem::exists(data.str() + "/JsonFile.json"));
    if (const char* dir = std::getenv("WORDPETS_SCREENSHOTS"))
        game.screenshot(std::filesystem::path(dir) / "offline-no-advert.png");
    EXPECT_EQ(game.quit(), 0);
}

// A server that answers with nonsense: the game stays advert-free and keeps playing.
TEST(AdvertsE2E, AServerAnsweringNonsenseShowsNoAdvertAndBreaksNothing) {
    for (const char* fault : {"garbage", "oversized", "500"}) {
        SCOPED_TRACE(fault);
        ServicesProcess services({"--fault", fault, "--oversize-bytes", "9000000"});
        ASSERT_TRUE(services.running());
        DataFolder data("adverts-faults");
        const ContentWithSpacing content(5);
        const auto args = content.args(argsFor(data, services.baseUrl()));
        firstRun(args);
        ControlClient game(args);
        PlayLog run{game};
        ASSERT_TRUE(intoPopBalloon(game));
        for (int question = 1; question <= 6; ++question) {
            SCOPED_TRACE(question);
            ASSERT_TRUE(popRightBalloon(run));
            game.advance(3.2);
            EXPECT_FALSE(game.object("AdvertPanel").is_object());
        }
        run.pull();
        EXPECT_EQ(run.count("QUESTIONOVER"), 6);
        EXPECT_FALSE(run.logged("Showing AdmobInterstitual"));
        EXPECT_EQ(game.quit(), 0);
    }
}

// The advert is due (every draw falls to the house network) but its download fails a
// different way each time: the description is fine and its pictures are not pictures, fail,
// are far too big (with or without a length) or redirect in a loop; or every answer is too
// big with no length, or a redirect loop, or the server takes no connection at all. No advert
// shows, no panel opens half-filled, the game keeps asking, and nothing but the game's own files
// lands in its data folder.
TEST(AdvertsE2E, AnAdvertWhoseDownloadFailsNeverShowsAndTheGameGoesOn) {
    ServedCopy served(R"({"update": "7", "interstitial": {"admob": "99", "saIntertitial": "0",
        "saVideo": "0"}, "banners": {"admobBanner": "True", "saBanner": "False"}})");
    const std::vector<std::vector<std::string>> faults = {
        {"--fault", "garbage@/ads/pictures/"},
        {"--fault", "500@/ads/pictures/"},
        {"--fault", "oversized@/ads/pictures/", "--oversize-bytes", "9000000"},
        {"--fault", "unsized@/ads/pictures/", "--oversize-bytes", "9000000"},
        {"--fault", "redirect@/ads/pictures/"},
        {"--fault", "refuse"},
        {"--fault", "unsized", "--oversize-bytes", "9000000"},
        {"--fault", "redirect"},
    };
    for (const auto& fault : faults) {
        SCOPED_TRACE(fault[1]);
        std::vector<std::string> serverArgs = {"--root", served.str()};
        serverArgs.insert(serverArgs.end(), fault.begin(), fault.end());
        ServicesProcess services(serverArgs);
        ASSERT_TRUE(services.running());
        DataFolder data("adverts-picture-faults");
        const ContentWithSpacing content(5);
        const auto args = content.args(argsFor(data, services.baseUrl()));
        firstRun(args);
        ControlClient game(args);
        PlayLog run{game};
        ASSERT_TRUE(intoPopBalloon(game));
        for (int question = 1; question <= 7; ++question) {
            SCOPED_TRACE(question);
            ASSERT_TRUE(popRightBalloon(run));
            game.advance(3.2);
            EXPECT_FALSE(game.object("AdvertPanel").is_object());
            EXPECT_FALSE(onScreen(game, "Picture"));
        }
        run.pull();
        EXPECT_EQ(run.count("QUESTIONOVER"), 7);
        EXPECT_FALSE(run.logged("Showing AdmobInterstitual"));
        // Where only the pictures fail, the network is there and the advert was due.
        if (fault[1].find("@/ads/pictures/") != std::string::npos) {
            EXPECT_TRUE(run.logged("Going Admob Ads"));
        }
        for (const auto& entry : std::filesystem::recursive_directory_iterator(data.path())) {
            // The stores and caches, and pictures kept from downloads, which must be pictures.
            const std::string name = entry.path().filename().string();
            if (entry.is_directory()) continue;  // a child's own files
            if (name.ends_with(".png")) {
                std::ifstream in(entry.path(), std::ios::binary);
                std::string head(8, '\0');
                in.read(head.data(), 8);
                EXPECT_EQ(head, std::string("\x89PNG\r\n\x1a\n", 8))
                    << "a kept picture that is no picture: " << entry.path();
            } else {
                EXPECT_TRUE(name.ends_with(".json") || name.ends_with(".dat"))
                    << "unexpected file in the data folder: " << entry.path();
            }
        }
        EXPECT_EQ(game.quit(), 0);
    }
}
