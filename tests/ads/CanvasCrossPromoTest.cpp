// The cross-promotion panel on the main menu as it ships: the description and its 31
// pictures downloaded and kept, the open button only once all are here, the version check,
// the store links behind the parent gate, and descriptions and pictures made to do harm.
#include "ads/CanvasCrossPromo.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <regex>

#include "engine/content/ContentLoader.h"
#include "engine/content/Picture.h"
#include "engine/core/BackgroundJobs.h"
#include "engine/net/Http.h"
#include "engine/net/ServiceAddresses.h"
#include "engine/net/fake/FakeHttpBackend.h"
#include "engine/render/ui/Image.h"
#include "engine/render/ui/Text.h"
#include "settings/GateFixture.h"
#include "support/PngBytes.h"

namespace wp {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;

// Runs the real menu scene against a fake server and a temporary data folder, and judges the panel
// by the files kept, the requests made and what is shown. A test first serves a description with
// its pictures, then opens the menu, then steps frames, because downloads advance only when the
// network is polled after a frame. The data folder outlives restart() while the fake server and
// the scene do not, which is how a second start of the game is played. Entries are numbered from 1
// in the description and from 0 in the panel's arrays.
const std::string kBase = "http://promo.test/";
const std::string kDescriptionUrl = kBase + "crosspromo/crosspromo.json";

// The name and picture path of every entry, and the store links of the featured app and the
// twelve listed ones.
struct Entry {
    std::string name;
    std::string picture;  // as the description gives it
};

// The plain set is complete: 31 entries, each with its own name and picture path, such as "pic9"
// and "p/9.png". Tests change single entries of it to make their case.
std::vector<Entry> plainEntries() {
    std::vector<Entry> out;
    for (int n = 1; n <= 31; ++n)
        out.push_back({"pic" + std::to_string(n), "p/" + std::to_string(n) + ".png"});
    return out;
}

// Builds the server's answer with the version at the top level and the entries in a section named
// after the app. Index 8 becomes entry 9, with "image9DownloadURL" and a link ending in "app9".
// The name keys come from the panel's own table, so there must be no more entries than that table
// has keys.
std::string description(const std::string& version, const std::vector<Entry>& entries,
                        const std::string& appId = "wordpets") {
    nlohmann::json section = nlohmann::json::object();
    for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
        const int n = i + 1;
        section[CanvasCrossPromo::kNameKeys[i]] = entries[i].name;
        section["image" + std::to_string(n) + "DownloadURL"] = entries[i].picture;
        section["image" + std::to_string(n) + "LinkURLGplay"] =
            "https://store.example.com/app" + std::to_string(n);
    }
    return nlohmann::json{{"lastNetworkUpdate", version}, {appId, section}}.dump();
}

class CanvasCrossPromoTest : public test::GateFixture {
  protected:
    void SetUp() override {
        GateFixture::SetUp();
        net = &FakeHttpBackend::install();
        ServiceAddresses::setBase(kBase);
        ContentLoader::instance().setRoot(fs::path(WORDPETS_BUILD_DIR) / "content");
    }
    void TearDown() override {
        GateFixture::TearDown();
        BackgroundJobs::shutdown();
        Http::setBackend(nullptr);
        ServiceAddresses::setBase("");
        ContentLoader::instance().locateRoot();
    }
    // The next start of the game on the same data folder.
    void restart() {
        TearDown();
        SetUp();
    }
    // A first start again: the data folder emptied.
    void freshStart() {
        restart();
        for (const auto& n : data_.names()) fs::remove_all(data_ / n);
        restart();
    }

    // The server: a description and the pictures it names (each a small PNG).
    void serve(const std::string& text, const std::vector<Entry>& entries = plainEntries()) {
        net->respond(kDescriptionUrl, 200, text);
        for (const Entry& e : entries) net->respond(kBase + e.picture, 200, test::png(8, 6));
    }
    // Frames of 1/60 s with the network polled after each, as the host does.
    void run(double s) {
        const int n = static_cast<int>(s * 60 + 0.5);
        for (int i = 0; i < n; ++i) {
            world().step(1.0 / 60);
            Http::poll();
            BackgroundJobs::finishAll();
        }
    }
    void startMenu() {
        openMenu();
        run(0.2);
    }
    CanvasCrossPromo& promo() { return *obj("CrossPromo")->getComponent<CanvasCrossPromo>(); }
    std::size_t requestsOf(const std::string& url) const {
        return std::count(net->requested().begin(), net->requested().end(), url);
    }
    std::vector<std::string> pictureFiles() const {
        std::vector<std::string> out;
        for (const auto& n : data_.names())
            if (n.ends_with(".png")) out.push_back(n);
        return out;
    }
    static const Picture* shownPicture(const std::string& name) {
        return obj(name)->getComponent<Image>()->currentPicture().get();
    }

    FakeHttpBackend* net = nullptr;
};

TEST_F(CanvasCrossPromoTest, TheFirstStartKeepsEverythingAndTheButtonWaitsForTheLastPicture) {
    const std::string text = description("1", plainEntries());
    serve(text);
    // A held address gets no answer until it is released, which freezes the loading one picture
    // short of complete.
    net->hold(kBase + "p/31.png");
    startMenu();
    // 30 of 31 pictures: no open button.
    EXPECT_EQ(pictureFiles().size(), 30u);
    EXPECT_FALSE(promo().IsReady);
    EXPECT_FALSE(shown("CrossPromoBtn"));
    EXPECT_FALSE(shown("CrossPromoCanvas"));

    net->release(kBase + "p/31.png");
    run(0.1);
    EXPECT_TRUE(promo().IsReady);
    EXPECT_TRUE(shown("CrossPromoBtn"));
    EXPECT_FALSE(shown("CrossPromoCanvas"));
    EXPECT_EQ(test::TempFolder::get(data_ / "crosspromo.json"), text);
    EXPECT_EQ(Stores::prefs().getString("jsonversion"), "1");
    EXPECT_EQ(pictureFiles().size(), 31u);
    EXPECT_TRUE(fs::exists(data_ / "wordpets_pic1_v1.png"));
    EXPECT_TRUE(fs::exists(data_ / "wordpets_pic31_v1.png"));
    // The check and the load went side by side: the description twice, each picture once.
    EXPECT_EQ(requestsOf(kDescriptionUrl), 2u);
    EXPECT_EQ(net->requested().size(), 33u);
}

TEST_F(CanvasCrossPromoTest, OnAOneXScreenThePicturesComeAtOneXAndWaitForTheirFirstDraw) {
    ContentLoader::instance().setDensity(1);
    serve(description("1", plainEntries()));
    // The 1x files of all but the last entry; that one only at 2x.
    for (int n = 1; n <= 30; ++n)
        net->respond(kBase + "p/" + std::to_string(n) + "@1x.png", 200, test::png(4, 3));
    startMenu();
    ASSERT_TRUE(promo().IsReady);
    EXPECT_TRUE(fs::exists(data_ / "wordpets_pic1_v1@1x.png"));
    EXPECT_FALSE(fs::exists(data_ / "wordpets_pic1_v1.png"));
    EXPECT_TRUE(fs::exists(data_ / "wordpets_pic31_v1.png"));
    EXPECT_EQ(requestsOf(kBase + "p/1.png"), 0u);
    const struct {
        int index, fileWidth, layoutWidth;
    } taken[] = {{0, 4, 8}, {29, 4, 8}, {30, 8, 8}};
    auto check = [&] {
        for (const auto& t : taken) {
            SCOPED_TRACE(t.index);
            const auto& pic = promo().UIObj[t.index];
            ASSERT_NE(pic, nullptr);
            EXPECT_EQ(pic->width, t.layoutWidth);
            EXPECT_EQ(pic->surface, nullptr) << "decoded before it is drawn";
            ASSERT_NE(pic->pixels(), nullptr);
            EXPECT_EQ(pic->pixels()->w, t.fileWidth);
        }
    };
    check();

    // The next start takes the kept files of either density and downloads none.
    restart();
    serve(description("1", plainEntries()));
    startMenu();
    EXPECT_TRUE(promo().IsReady);
    EXPECT_THAT(net->requested(), ElementsAre(kDescriptionUrl));
    check();
    ContentLoader::instance().setDensity(2);
}

TEST_F(CanvasCrossPromoTest, ASecondStartWithTheSameVersionDownloadsOnlyTheCheck) {
    serve(description("1", plainEntries()));
    startMenu();
    ASSERT_TRUE(promo().IsReady);

    restart();
    // The pictures are served again although none should be fetched, so an unwanted download would
    // show up in the request log.
    serve(description("1", plainEntries()));
    startMenu();
    EXPECT_TRUE(promo().IsReady);
    EXPECT_TRUE(shown("CrossPromoBtn"));
    EXPECT_THAT(net->requested(), ElementsAre(kDescriptionUrl));
}

TEST_F(CanvasCrossPromoTest, ANewVersionIsKeptNowAndItsPicturesComeAtTheNextStart) {
    const std::string first = description("1", plainEntries());
    serve(first);
    startMenu();
    ASSERT_TRUE(promo().IsReady);

    restart();
    auto renamed = plainEntries();
    // Index 8 is entry 9, "pic9" in the plain set, and the new name lets the old and new
    // descriptions be told apart.
    renamed[8].name = "newapp";
    const std::string second = description("2", renamed);
    serve(second, renamed);
    startMenu();
    // This run shows the kept description; the new one waits in the file for the next start.
    EXPECT_TRUE(promo().IsReady);
    EXPECT_EQ(promo().AppName[8], "pic9");
    EXPECT_THAT(net->requested(), ElementsAre(kDescriptionUrl));
    EXPECT_EQ(test::TempFolder::get(data_ / "crosspromo.json"), second);
    EXPECT_EQ(Stores::prefs().getString("jsonversion"), "2");

    restart();
    serve(second, renamed);
    startMenu();
    EXPECT_TRUE(promo().IsReady);
    EXPECT_EQ(promo().AppName[8], "newapp");
    // The version is part of each file name, so version 2 finds none of the version 1 files, even
    // for unchanged entries: 1 check and 31 pictures make 32 requests.
    EXPECT_EQ(net->requested().size(), 32u);  // the check and every picture again
    EXPECT_TRUE(fs::exists(data_ / "wordpets_newapp_v2.png"));
    EXPECT_TRUE(fs::exists(data_ / "wordpets_pic1_v2.png"));
    // The old files stay where they were.
    EXPECT_TRUE(fs::exists(data_ / "wordpets_pic9_v1.png"));
    // 31 files of version 1 and 31 of version 2.
    EXPECT_EQ(pictureFiles().size(), 62u);
}

// The ad configuration stores its own version under "jsonversion": when it happens to be
// the new version of the description, the description is still kept anew.
TEST_F(CanvasCrossPromoTest, TheAdConfigurationsVersionUnderTheSharedKeyHidesNoNewDescription) {
    serve(description("1", plainEntries()));
    startMenu();
    ASSERT_TRUE(promo().IsReady);

    restart();
    // Stands in for the ad configuration writing its version before the menu opens. Comparing the
    // new description with this key alone would find 3 equal to 3 and keep the old file.
    Stores::prefs().setString("jsonversion", "3");
    const std::string next = description("3", plainEntries());
    serve(next);
    startMenu();
    EXPECT_EQ(test::TempFolder::get(data_ / "crosspromo.json"), next);
    EXPECT_EQ(Stores::prefs().getString("jsonversion"), "3");
}

TEST_F(CanvasCrossPromoTest, WithoutTheServiceNothingAppearsAndTheMenuGoesOn) {
    net->fail(kDescriptionUrl, "Connection refused");
    startMenu();
    run(5);
    EXPECT_FALSE(shown("CrossPromoBtn"));
    EXPECT_FALSE(promo().IsReady);
    EXPECT_FALSE(fs::exists(data_ / "crosspromo.json"));
    // One request from the check and one from the load. Neither is repeated within the 5 s, so a
    // failed description does not lead to the retries a failed picture does.
    EXPECT_EQ(requestsOf(kDescriptionUrl), 2u);
}

TEST_F(CanvasCrossPromoTest, ThePanelIsFilledOnceAndStaysFilledAcrossClosing) {
    serve(description("1", plainEntries()));
    startMenu();
    obj("CrossPromoBtn")->getComponent<TouchButton>()->click();
    EXPECT_TRUE(shown("CrossPromoCanvas"));
    // The panel is filled during a frame and not in the click itself, so one frame has to pass
    // before the images are read.
    run(1.0 / 60);
    EXPECT_TRUE(promo().showing);
    EXPECT_EQ(shownPicture("Background"), promo().UIObj[0].get());
    EXPECT_EQ(shownPicture("CrossPromoCloseBtn"), promo().UIObj[2].get());
    EXPECT_EQ(shownPicture("MainDownLoadBtn"), promo().UIObj[4].get());
    EXPECT_EQ(shownPicture("IconBg0"), promo().UIObj[7].get());
    // The list's pictures take every second place: icon k shows UIObj[8 + 2k], so icon 0 uses 8
    // and icon 11 uses 30. The names follow the same step, which makes them "pic9" and "pic31".
    EXPECT_EQ(shownPicture("IconPicture0"), promo().UIObj[8].get());
    EXPECT_EQ(shownPicture("IconPicture11"), promo().UIObj[30].get());
    EXPECT_EQ(obj("IconName0")->getComponent<Text>()->text, "pic9");
    EXPECT_EQ(obj("IconName11")->getComponent<Text>()->text, "pic31");

    tapButton("CrossPromoCloseBtn");
    EXPECT_FALSE(shown("CrossPromoCanvas"));
    EXPECT_FALSE(promo().showBtn);
    // A mark the filling would overwrite: it stays, so the images are not filled again.
    obj("IconName3")->getComponent<Text>()->text = "mark";
    obj("CrossPromoBtn")->getComponent<TouchButton>()->click();
    run(0.5);
    EXPECT_TRUE(shown("CrossPromoCanvas"));
    EXPECT_EQ(obj("IconName3")->getComponent<Text>()->text, "mark");
    EXPECT_EQ(shownPicture("IconPicture0"), promo().UIObj[8].get());
}

TEST_F(CanvasCrossPromoTest, AStoreLinkOpensOnlyBehindTheGateAndTheLastTappedOneWins) {
    serve(description("1", plainEntries()));
    startMenu();
    obj("CrossPromoBtn")->getComponent<TouchButton>()->click();
    run(0.1);
    clearEvents();
    tapButton("Icon0");
    EXPECT_THAT(sent(msg::ParentGate), ElementsAre("CROSSPROMO"));
    // Tapping only stores the link and asks the gate. Icon k belongs to entry 9 + 2k, so Icon0
    // stores the link of app9 and Icon1 that of app11.
    EXPECT_EQ(promo().linktogo, "https://store.example.com/app9");
    typeOnPad("2016");  // a child's year
    seconds(0.6);
    EXPECT_TRUE(opened.empty());

    // The link of Icon0 is still stored after the refused year. This tap replaces it, so the
    // approval opens app11 alone.
    tapButton("Icon1");
    typeOnPad("1980");
    EXPECT_THAT(opened, ElementsAre("https://store.example.com/app11"));

    tapButton("MainDownLoadBtn");
    typeOnPad("1980");
    // The list of opened links grows over the test, so the first link stays in it. The main button
    // opens the link of entry 4.
    EXPECT_THAT(opened,
                ElementsAre("https://store.example.com/app11", "https://store.example.com/app4"));
}

TEST_F(CanvasCrossPromoTest, OnlyWebStoreLinksAreOfferedToTheGate) {
    const std::vector<std::string> links = {"javascript:alert(1)", "file:///etc/passwd",
                                            "market://details?id=x", "mailto:a@b.c", ""};
    auto j = nlohmann::json::parse(description("1", plainEntries()));
    // Link i goes to entry 9 + 2i, the entry behind icon i, so the five links land on entries 9,
    // 11, 13, 15 and 17.
    for (std::size_t i = 0; i < links.size(); ++i)
        j["wordpets"]["image" + std::to_string(9 + 2 * i) + "LinkURLGplay"] = links[i];
    serve(j.dump());
    startMenu();
    // An unusable link does not keep the panel from becoming ready; it only makes its own icon do
    // nothing.
    ASSERT_TRUE(promo().IsReady);
    obj("CrossPromoBtn")->getComponent<TouchButton>()->click();
    for (std::size_t i = 0; i < links.size(); ++i) {
        SCOPED_TRACE(links[i]);
        clearEvents();
        tapButton("Icon" + std::to_string(i));
        EXPECT_TRUE(sent(msg::ParentGate).empty());
        // Even an approval that comes anyway opens nothing.
        MessageBus::post(nullptr, msg::GoToLink, std::int32_t{0});
        EXPECT_TRUE(opened.empty());
    }
}

TEST_F(CanvasCrossPromoTest, HostileNamesNeverLeaveTheDataFolder) {
    auto entries = plainEntries();
    // The name with a zero byte is given its length of 8, since a plain literal would end at the
    // zero and become "nul".
    const std::vector<std::string> hostile = {"../../escaped",
                                              "..",
                                              "a/b",
                                              "a\\b",
                                              std::string("nul\0byte", 8),
                                              "/etc/passwd",
                                              "C:evil",
                                              std::string(300, 'x'),
                                              "caf\xc3\xa9 pets",
                                              "",
                                              ".hidden",
                                              "~user"};
    for (std::size_t i = 0; i < hostile.size(); ++i) entries[i].name = hostile[i];
    // The version is hostile too, because it also becomes part of every file name.
    serve(description("../../v1/", entries), entries);
    startMenu();
    EXPECT_TRUE(promo().IsReady);
    // Every picture is a plain file right in the data folder, one per entry, nothing above it.
    const std::regex safe("wordpets_[A-Za-z0-9_-]+_v[A-Za-z0-9_-]+\\.png");
    std::size_t pictures = 0;
    // The walk goes into subfolders, so a picture saved one level down is found and fails the
    // check of its parent folder.
    for (const auto& e : fs::recursive_directory_iterator(data_.path())) {
        if (e.path().extension() != ".png") continue;
        ++pictures;
        EXPECT_EQ(e.path().parent_path(), data_.path()) << e.path();
        EXPECT_TRUE(std::regex_match(e.path().filename().string(), safe)) << e.path();
    }
    // A count of 31 also proves that no two names met in one file, although "a/b" and "a\b" both
    // reduce to "ab".
    EXPECT_EQ(pictures, 31u);
    EXPECT_FALSE(fs::exists(data_.path().parent_path() / "escaped"));
    // The names are still shown as they came.
    EXPECT_EQ(promo().AppName[0], "../../escaped");
}

TEST(CrossPromoNames, UnsafeTextIsReducedAndMarkedWithAHashOfItself) {
    struct Case {
        std::string text;
        std::string kept;  // "" : the text stands as it is
    };
    const std::vector<Case> cases = {
        {"card-1", ""},
        {"Sticker_Pets", ""},
        {"Sticker Pets", "StickerPets-"},
        {"../../x", "x-"},
        {"a/b", "ab-"},
        {"", "-"},
        {"v1.2", "v12-"},
        {std::string(65, 'y'), std::string(48, 'y') + "-"},
    };
    for (const Case& c : cases) {
        // Text made only of letters, digits, "-" and "_" passes unchanged. Other text loses the
        // remaining characters, and text that is too long is cut, here from 65 to 48. Both then
        // get a dash and the hash, so that different texts stay apart.
        const std::string out = CanvasCrossPromo::safeNamePart(c.text);
        if (c.kept.empty()) {
            EXPECT_EQ(out, c.text);
            continue;
        }
        EXPECT_EQ(out.substr(0, c.kept.size()), c.kept) << c.text;
        // The hash adds 8 characters after the dash: "../../x" gives "x-" and 8 more, 10 in all.
        EXPECT_EQ(out.size(), c.kept.size() + 8) << c.text;
    }
    // Texts that lose different characters name different files.
    EXPECT_NE(CanvasCrossPromo::safeNamePart("a/b"), CanvasCrossPromo::safeNamePart("a\\b"));
}

TEST_F(CanvasCrossPromoTest, PicturesOfMoreThanThePanelCanTakeAreRefusedBeforeTheyAreDecoded) {
    // Every picture a full screen: four of them fit in 32 MiB, the fifth would not.
    serve(description("1", plainEntries()));
    const std::string screen = test::png(1920, 1080);
    for (int n = 1; n <= 31; ++n)
        net->respond(kBase + "p/" + std::to_string(n) + ".png", 200, screen);
    LogCapture log;
    startMenu();
    EXPECT_TRUE(log.contains("would take the panel over its 32 MiB; refused"));
    EXPECT_FALSE(promo().IsReady);
    EXPECT_EQ(pictureFiles().size(), 4u);
}

TEST_F(CanvasCrossPromoTest, ABadPictureRestartsTheLoadingAfterAGrowingPause) {
    struct Case {
        const char* what;
        long status;
        std::string body;
        std::string logged;
    };
    const std::vector<Case> cases = {
        {"missing", 404, "", "HTTP 404"},
        {"huge", 200, test::hugePngHeader(), "30000 x 30000"},
        {"wider than a screen", 200, test::pngHeader(1921, 1080), "1921 x 1080"},
        {"broken", 200, test::png(8, 6).substr(0, 40), "does not decode"},
        {"not a picture", 200, "<html>", "is not a PNG"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        serve(description("1", plainEntries()));
        net->respond(kBase + "p/12.png", c.status, c.body);
        LogCapture log;
        startMenu();
        EXPECT_TRUE(log.contains(c.logged));
        EXPECT_TRUE(log.contains("wordpets p/12.png"));
        EXPECT_FALSE(promo().IsReady);
        EXPECT_EQ(pictureFiles().size(), 30u);
        // Attempts at 0 s, then after 2, 4 and 8 s more.
        const std::string bad = kBase + "p/12.png";
        EXPECT_EQ(requestsOf(bad), 1u);
        run(1.7);
        EXPECT_EQ(requestsOf(bad), 1u);
        run(0.3);
        EXPECT_EQ(requestsOf(bad), 2u);
        run(3.6);
        EXPECT_EQ(requestsOf(bad), 2u);
        run(0.6);
        EXPECT_EQ(requestsOf(bad), 3u);
        run(7.5);
        EXPECT_EQ(requestsOf(bad), 3u);
        run(0.6);
        EXPECT_EQ(requestsOf(bad), 4u);
        // The kept pictures are read from their files again, never downloaded twice.
        EXPECT_EQ(requestsOf(kBase + "p/1.png"), 1u);
        EXPECT_FALSE(shown("CrossPromoBtn"));

        // Once the picture is mended, the next attempt makes the panel ready.
        net->respond(bad, 200, test::png(8, 6));
        run(16.5);
        EXPECT_TRUE(promo().IsReady);
        EXPECT_TRUE(shown("CrossPromoBtn"));
        freshStart();
    }
}

// The pause is 2 to the power of the attempt number, in seconds: 5 gives 32, and 6 would give 64
// and is held at 60. Attempt 100 checks that the cap also holds where the power itself would not
// fit an integer.
TEST(CrossPromoRetry, ThePauseDoublesUpToAMinute) {
    EXPECT_EQ(CanvasCrossPromo::retryPause(1), 2);
    EXPECT_EQ(CanvasCrossPromo::retryPause(2), 4);
    EXPECT_EQ(CanvasCrossPromo::retryPause(3), 8);
    EXPECT_EQ(CanvasCrossPromo::retryPause(5), 32);
    EXPECT_EQ(CanvasCrossPromo::retryPause(6), 60);
    EXPECT_EQ(CanvasCrossPromo::retryPause(100), 60);
}

TEST_F(CanvasCrossPromoTest, ADescriptionWithoutOurSectionOrANameLeavesThePanelNotReady) {
    serve(description("1", plainEntries(), "someotherapp"));
    LogCapture log;
    startMenu();
    EXPECT_FALSE(promo().IsReady);
    EXPECT_TRUE(log.contains("no section \"wordpets\""));

    freshStart();
    auto j = nlohmann::json::parse(description("1", plainEntries()));
    // Removes the name of entry 20 but leaves its picture address and link, so the entry is there
    // but cannot be named.
    j["wordpets"].erase("image20GameBg");
    serve(j.dump());
    startMenu();
    // 3 s is longer than the first retry pause of 2 s, so the panel is still not ready after the
    // time of a second attempt.
    run(3);
    EXPECT_FALSE(promo().IsReady);
    // The entry without a name gets no file, while the other 30 are still downloaded and kept.
    EXPECT_EQ(pictureFiles().size(), 30u);
    EXPECT_TRUE(log.contains("no \"image20GameBg\""));
}

}  // namespace
}  // namespace wp
