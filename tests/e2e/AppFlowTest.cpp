// The app's road through the real binary: first and later launches, and from the menu
// through the loading screen into the game.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/Messages.h"
#include "e2e/ControlClient.h"
#include "e2e/GameRun.h"

using nlohmann::json;
using wp::e2e::ControlClient;
using wp::e2e::DataFolder;
using wp::e2e::gameContent;

namespace {

// Keeps the trace's order and any repeats, so comparing the result with an exact list also fails
// on an extra scene, a missing one or two that are swapped.
std::vector<std::string> scenesIn(const json& events) {
    std::vector<std::string> out;
    for (const auto& e : events)
        if (e.value("kind", "") == "scene") out.push_back(e["name"]);
    return out;
}

}  // namespace

// Both launches share one data folder, and what the first leaves there changes the second's path.
// The first run quits without touching PickCoda, so a single launch is enough to end the pet
// choice here, picked or not.
TEST(AppFlowTest, AFreshFolderChoosesAPetAndTheNextLaunchGoesStraightToTheMenu) {
    DataFolder data("appflow");
    {
        ControlClient game(wp::e2e::gameArgs(data));
        game.advance(1.0);
        auto events = game.trace();
        EXPECT_EQ(scenesIn(events), (std::vector<std::string>{"Start", "ChoosePet"}));
        EXPECT_TRUE(game.object("PickCoda").is_object());
        // The tune starts with the app.
        bool music = false;
        // Kind, source and clip have to match within one event; the same clip from another source
        // would not count as the tune.
        for (const auto& e : events)
            music |= e.value("kind", "") == "audio" && e.value("source", "") == "MusicManager" &&
                     e.value("clip", "") == "audio/music/background";
        EXPECT_TRUE(music);
        EXPECT_EQ(game.quit(), 0);
    }
    {
        ControlClient game(wp::e2e::gameArgs(data));
        game.advance(1.0);
        EXPECT_EQ(scenesIn(game.trace()), (std::vector<std::string>{"Start", "MainMenu"}));
        EXPECT_TRUE(game.object("PlayBtn").is_object());
        EXPECT_EQ(game.quit(), 0);
    }
}

TEST(AppFlowTest, PlayThenSpellingReachesTheGameThroughTheLoadingScreen) {
    DataFolder data("appflow");
    {
        // This launch only uses up the first-run pet choice in the folder. Without it the next
        // launch would stop at ChoosePet and PlayBtn would not be there.
        ControlClient first(wp::e2e::gameArgs(data));
        first.advance(0.5);
        first.quit();
    }
    ControlClient game(wp::e2e::gameArgs(data));
    game.advance(2.0);
    ASSERT_TRUE(game.object("PlayBtn").is_object());
    // The result is dropped on purpose: reading the trace here leaves the loop below with what
    // happens from the click on PlayBtn onwards.
    game.trace();
    game.click("PlayBtn");
    game.advance(2.0);
    ASSERT_TRUE(game.object("GameBtn5").is_object());
    // The games menu says what to do as it shows.
    bool picked = false;
    for (const json& e : game.trace())
        picked = picked || (e.value("kind", "") == "audio" &&
                            e.value("clip", "") == "audio/questions/pick-a-game");
    EXPECT_TRUE(picked);

    game.click("GameBtn5");
    // The loading panel is up at once, the bar at its start.
    auto panel = game.object("LoadingPanel");
    // No time is advanced between the click and this look, so the panel has to come up with the
    // click itself and not on some later frame.
    ASSERT_TRUE(panel.is_object());
    EXPECT_EQ(panel["active"], true);
    EXPECT_EQ(panel["drawn"], true);
    game.advance(1.0);

    const json events = game.trace();
    // Positions in the trace, with -1 for not seen. If ShowLoading is event 4 and GameScene event
    // 9, both asserts below pass; if the scene never comes, -1 is not greater than 4 and the
    // second fails. ShowLoading is checked first, since a scene alone would otherwise beat its -1.
    int showLoading = -1, gameScene = -1;
    for (int i = 0; i < static_cast<int>(events.size()); ++i) {
        const json& e = events[i];
        if (e.value("kind", "") == "message" && e.value("type", "") == wp::msg::ShowLoading.name) {
            EXPECT_EQ(e["data"], "GameScene");
            showLoading = i;
        }
        // Going into a game is not counted as a screen change for the adverts.
        if (e.value("kind", "") == "message") {
            EXPECT_NE(e.value("type", ""), wp::msg::SceneOver.name);
        }
        if (e.value("kind", "") == "scene" && e.value("name", "") == "GameScene") gameScene = i;
    }
    ASSERT_GE(showLoading, 0);
    ASSERT_GT(gameScene, showLoading);
    EXPECT_TRUE(game.object("GameManager").is_object());
    EXPECT_TRUE(game.object("ScoreText").is_object());
    // Holds whether the panel is hidden or gone altogether: indexing a null json gives null, which
    // does not equal true.
    EXPECT_FALSE(game.object("LoadingPanel")["active"] == true);
    EXPECT_EQ(game.quit(), 0);
}

TEST(AppFlowTest, AnEarlierReleasesDataFolderOpensOnTheMenuWithItsPetAndStickers) {
    DataFolder data("upgrade");
    const std::filesystem::path release =
        std::filesystem::path(WORDPETS_TEST_DATA) / "datafolders" / "one-child";
    // The target is a folder of the test's own, so the upgrade rewrites this copy and leaves the
    // shared test data as it was for other tests.
    std::filesystem::copy(release, data.path(), std::filesystem::copy_options::recursive);
    ControlClient game(wp::e2e::gameArgs(data));
    game.advance(2.0);
    EXPECT_EQ(scenesIn(game.trace()), (std::vector<std::string>{"Start", "MainMenu"}))
        << "no chooser for one child, and no pet choice again";
    EXPECT_TRUE(wp::e2e::shown(game, "Luna"));
    EXPECT_FALSE(wp::e2e::shown(game, "SwitchChildBtn")) << "one child: nobody to switch to";
    game.click("StickerBtn");
    // Waits for the book to appear, for at most 10 s, because opening it goes through a scene
    // change; the half second after it lets the page fill before the sticker is looked up.
    ASSERT_TRUE(
        game.advanceUntil([](ControlClient& g) { return !g.object("Book").is_null(); }, 10));
    game.advance(0.5);
    const json placed = game.object("StickerStarGold");
    ASSERT_TRUE(placed.is_object()) << "the sticker placed before the upgrade";
    EXPECT_NEAR(placed["x"].get<double>(), 3.4, 1e-4);
    EXPECT_EQ(game.quit(), 0);
    // Together these two show a move and not a copy: the old folder keeps sticker.dat at its top
    // level, and after one launch it is found only under the child's own folder.
    EXPECT_TRUE(std::filesystem::exists(data / "child-1" / "sticker.dat"));
    EXPECT_FALSE(std::filesystem::exists(data / "sticker.dat"));
}

// Four launches on one folder, each relying on what the one before saved: the upgrade, Sam leaving
// at the pet choice, Sam picking Coda, then Mia playing and switching back. Their order cannot be
// changed.
TEST(AppFlowTest, BrothersAndSistersChooseWhoPlaysByTheirCardAndSwitchFromTheMenu) {
    DataFolder data("chooser");
    const std::filesystem::path release =
        std::filesystem::path(WORDPETS_TEST_DATA) / "datafolders" / "one-child";
    std::filesystem::copy(release, data.path(), std::filesystem::copy_options::recursive);
    {
        ControlClient game(wp::e2e::gameArgs(data));  // the upgrade makes child-1
        game.advance(0.5);
        EXPECT_EQ(game.quit(), 0);
    }
    // A second child, as the grown-ups' area writes the list.
    const json list = json::parse(wp::test::TempFolder::get(data / "children.json"));
    // Starts from the list the game itself wrote, so fields not set here keep their real values.
    // The edit is made between launches, while no game has the folder open.
    json grown = list;
    grown["fields"]["children"][0]["name"] = "Mia";
    grown["fields"]["children"].push_back({{"folder", "child-2"}, {"name", "Sam"}, {"colour", 1}});
    // One past child-2, the highest folder number now in use.
    grown["fields"]["nextFolder"] = 3;
    wp::test::TempFolder::put(data / "children.json", grown.dump());

    // Hidden cards are left out by the active check, so the list holds just the children on offer,
    // in the order of the object list.
    auto namesOnCards = [](ControlClient& game) {
        std::vector<std::string> out;
        for (const json& o : game.objects())
            if (o.value("path", "").starts_with("Child") && o.value("name", "") == "Name" &&
                o.value("active", false))
                out.push_back(o.value("text", ""));
        return out;
    };
    {
        ControlClient game(wp::e2e::gameArgs(data));
        game.advance(1.5);
        EXPECT_EQ(scenesIn(game.trace()), (std::vector<std::string>{"Start", "ChooseChild"}));
        EXPECT_EQ(namesOnCards(game), (std::vector<std::string>{"Mia", "Sam"}));
        // The path has to match exactly, since both cards have a Pet beneath them. "(none)" tells
        // a missing object from one that is there without a sprite, which gives an empty string.
        auto spriteOf = [&](const std::string& path) {
            for (const json& o : game.objects())
                if (o.value("path", "") == path) return o.value("sprite", "");
            return std::string("(none)");
        };
        EXPECT_EQ(spriteOf("Child0/Pet"), "pictures/pets/luna");
        EXPECT_EQ(spriteOf("Child1/Pet"), "pictures/children/no-pet");
        EXPECT_EQ(spriteOf("Child1"), "pictures/children/card-1") << "Sam's colour";
        // The third card must exist and be hidden; were it missing, get<bool> would throw on the
        // null instead of passing.
        EXPECT_FALSE(game.object("Child2")["active"].get<bool>());
        game.click("Child1");
        ASSERT_TRUE(game.advanceUntil(
            [](ControlClient& g) { return g.object("Carousel").is_object(); }, 10.0))
            << "Sam's first run chooses a pet";
        EXPECT_EQ(game.quit(), 0);
    }
    // Takes the card's place in the list, counted from 0: child 1 reads "Child1/Pet", which is
    // Sam's.
    const auto petOnCard = [](ControlClient& game, int child) {
        const std::string path = "Child" + std::to_string(child) + "/Pet";
        for (const json& o : game.objects())
            if (o.value("path", "") == path) return o.value("sprite", "");
        return std::string("(none)");
    };
    // Sam left before picking: no pet is his yet, so his next run asks again until he picks.
    {
        ControlClient game(wp::e2e::gameArgs(data));
        game.advance(1.5);
        EXPECT_EQ(petOnCard(game, 1), "pictures/children/no-pet");
        game.click("Child1");
        ASSERT_TRUE(game.advanceUntil(
            [](ControlClient& g) { return g.object("Carousel").is_object(); }, 10.0))
            << "the pet choice again";
        game.click("PickCoda");
        ASSERT_TRUE(game.advanceUntil(
            [](ControlClient& g) { return g.object("PlayBtn").is_object(); }, 10.0));
        EXPECT_EQ(game.quit(), 0);
    }
    {
        ControlClient game(wp::e2e::gameArgs(data));
        game.advance(1.5);
        EXPECT_EQ(petOnCard(game, 1), "pictures/pets/coda") << "Sam's pet, picked";
        auto heard = [](const json& events, const std::string& clip) {
            return wp::e2e::TraceLog::firstClip(events, clip) != nullptr;
        };
        // Read before the tap on Mia's card, so the question is shown to come from the chooser and
        // not from what follows the tap.
        EXPECT_TRUE(heard(game.trace(), "audio/questions/who-is-playing"));
        game.click("Child0");
        ASSERT_TRUE(game.advanceUntil(
            [](ControlClient& g) { return g.object("PlayBtn").is_object(); }, 10.0));
        game.advance(1.5);
        EXPECT_TRUE(heard(game.trace(), "audio/questions/luna")) << "Mia's pet answers her tap";
        EXPECT_TRUE(wp::e2e::shown(game, "Luna")) << "Mia's own pet";
        ASSERT_TRUE(wp::e2e::shown(game, "SwitchChildBtn"));
        game.click("SwitchChildBtn");
        // The chooser comes back within the same run, with no new launch.
        ASSERT_TRUE(game.advanceUntil(
            [](ControlClient& g) { return g.object("Child0").is_object(); }, 10.0));
        EXPECT_EQ(game.quit(), 0);
    }
    // Read after the last quit. The value of current is an index into children, 0 for Mia and 1
    // for Sam, and going back to the chooser must not clear it.
    const json after = json::parse(wp::test::TempFolder::get(data / "children.json"));
    EXPECT_EQ(after["fields"]["current"], 0) << "Mia played last";
    // The test only named child-2 in the list and never made the folder, so the game must have
    // created it and saved Sam's play there.
    EXPECT_TRUE(std::filesystem::exists(data / "child-2" / "savefile.json"));
    // Compared with the untouched original: neither the upgrade nor Sam's runs may alter Mia's
    // stickers.
    EXPECT_EQ(wp::test::TempFolder::get(data / "child-1" / "sticker.dat"),
              wp::test::TempFolder::get(release / "sticker.dat"));
}
