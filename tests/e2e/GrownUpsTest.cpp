// The grown-ups' area through the real binary: a game of pop balloon played and the program
// killed, then the parent gate passed from the main menu, and the words just played found in
// the progress tab.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "e2e/ControlClient.h"
#include "e2e/GameRun.h"
#include "e2e/PopBalloonPlay.h"
#include "engine/platform/LocalClock.h"

using nlohmann::json;
using wp::LocalClock;
using wp::e2e::ControlClient;
using wp::e2e::DataFolder;
using wp::e2e::gameArgs;
using wp::e2e::TraceLog;
using namespace wp::e2e::popballoon;

namespace {

void typeOnPad(ControlClient& game, const std::string& digits) {
    for (char d : digits) game.click(std::string("PadKey") + d);
    game.click("PadKeyOK");
}

// From the main menu through the parent gate, until the progress tab is up.
void openGrownUps(ControlClient& game) {
    game.click("GrownUpsBtn");
    game.advance(0.1);
    typeOnPad(game, "1984");
    ASSERT_TRUE(game.advanceUntil(
        [](ControlClient& g) { return g.object("ProgressPanel").is_object(); }, 10.0));
    game.advance(0.3);
}

// The words of the chart as it stands, and what its pager says.
std::vector<std::string> chartWords(ControlClient& game) {
    std::vector<std::string> out;
    for (const json& o : game.objects())
        if (o.value("name", "").starts_with("Word_") && o.value("active", false))
            out.push_back(o["name"].get<std::string>().substr(5));
    return out;
}

TEST(GrownUpsEndToEnd, AfterAGameTheProgressTabListsTheWordsJustPlayed) {
    DataFolder data("grownups");
    auto args = gameArgs(data);
    args.push_back("--clock");
    args.push_back(std::to_string(LocalClock::fromDate(2026, 6, 21, 9, 0)));
    firstRun(args);

    std::vector<std::string> played;
    {
        ControlClient game(args);
        TraceLog run{game};
        ASSERT_TRUE(intoPopBalloon(game));
        for (int answer = 0; answer < 2; ++answer) {
            ASSERT_TRUE(game.advanceUntil(balloonsUp, 10.0));
            run.pull();
            const std::string word = spokenWord(run.events);
            const json objects = game.objects();
            const int right = balloonShowing(objects, word);
            ASSERT_GE(right, 0) << word;
            if (answer == 0) {  // a miss first
                ASSERT_TRUE(tapBalloon(game, objects, right == 0 ? 1 : 0));
                game.advance(1.1);
            }
            ASSERT_TRUE(tapBalloon(game, objects, right));
            played.push_back(word);
            game.advance(3.2);
        }
        // Killed, not quit: what was recorded is already on disk.
        game.killNow();
    }

    auto menuArgs = args;
    menuArgs.push_back("--scene");
    menuArgs.push_back("MainMenu");
    ControlClient game(menuArgs);
    game.advance(2);
    game.click("GrownUpsBtn");
    game.advance(0.1);
    ASSERT_TRUE(shown(game, "ParentGatePanel"));
    typeOnPad(game, "2015");  // a child's year keeps the area shut
    game.advance(1);
    EXPECT_FALSE(game.object("ProgressPanel").is_object());

    game.click("GrownUpsBtn");
    game.advance(0.1);
    typeOnPad(game, "1984");
    ASSERT_TRUE(game.advanceUntil(
        [](ControlClient& g) { return g.object("ProgressPanel").is_object(); }, 10.0));
    game.advance(0.5);
    for (const std::string& word : played) {
        SCOPED_TRACE(word);
        EXPECT_TRUE(shown(game, "Word_" + word));
    }
    // The first word was missed once before it was found: the first to practise.
    const json list = game.object("PractiseList");
    ASSERT_TRUE(list.is_object());
    EXPECT_EQ(list["text"].get<std::string>().substr(0, played[0].size()), played[0]);
    EXPECT_EQ(game.quit(), 0);
}

// Mia (the release's data folder, upgraded) and Sam, who played one question of pop balloon
// on his own: the progress tab opens on Mia, who plays, and its chips show each child's own
// record in turn, with Mia still the one playing.
TEST(GrownUpsEndToEnd, TheProgressTabShowsEachChildsOwnRecordWhenSwitched) {
    DataFolder sams("sam");
    const auto samArgs = gameArgs(sams);
    firstRun(samArgs);
    std::string samsWord;
    {
        ControlClient game(samArgs);
        TraceLog run{game};
        ASSERT_TRUE(intoPopBalloon(game));
        ASSERT_TRUE(game.advanceUntil(balloonsUp, 10.0));
        run.pull();
        samsWord = spokenWord(run.events);
        const json objects = game.objects();
        ASSERT_TRUE(tapBalloon(game, objects, balloonShowing(objects, samsWord)));
        game.advance(0.5);
        game.killNow();
    }

    DataFolder data("siblings");
    std::filesystem::copy(std::filesystem::path(WORDPETS_TEST_DATA) / "datafolders" / "one-child",
                          data.path(), std::filesystem::copy_options::recursive);
    firstRun(gameArgs(data));  // the upgrade makes Mia's child-1
    std::filesystem::copy(sams / "child-1", data / "child-2",
                          std::filesystem::copy_options::recursive);
    json list = json::parse(wp::test::TempFolder::get(data / "children.json"));
    list["fields"]["children"][0]["name"] = "Mia";
    list["fields"]["children"].push_back({{"folder", "child-2"}, {"name", "Sam"}, {"colour", 1}});
    list["fields"]["nextFolder"] = 3;
    wp::test::TempFolder::put(data / "children.json", list.dump());

    ControlClient game(gameArgs(data));
    game.advance(1.5);
    game.click("Child0");
    ASSERT_TRUE(game.advanceUntil(
        [](ControlClient& g) { return g.object("GrownUpsBtn").is_object(); }, 10.0));
    game.advance(1.5);
    openGrownUps(game);
    EXPECT_EQ(game.object("ProgressChild0Name")["text"], "Mia");
    EXPECT_EQ(game.object("ProgressChild1Name")["text"], "Sam");
    EXPECT_EQ(game.object("ChildLevelText")["text"], "Level 4") << "Mia's level";
    game.click("View1");  // the release played words of level 1
    game.advance(0.2);
    EXPECT_EQ(game.object("PageText")["text"], "1 to 7 of 10 words");
    const std::vector<std::string> mias = chartWords(game);

    game.click("ProgressChild1");
    game.advance(0.2);
    EXPECT_EQ(game.object("ChildLevelText")["text"], "Level 1") << "Sam's level";
    EXPECT_NE(chartWords(game), mias);
    EXPECT_TRUE(shown(game, "Word_" + samsWord)) << samsWord;
    EXPECT_EQ(game.object("PageText")["text"], "1 word");

    game.click("ProgressChild0");
    game.advance(0.2);
    game.click("View1");
    game.advance(0.2);
    EXPECT_EQ(chartWords(game), mias);
    EXPECT_EQ(game.quit(), 0);
    const json after = json::parse(wp::test::TempFolder::get(data / "children.json"));
    EXPECT_EQ(after["fields"]["current"], 0) << "looking at Sam's progress left Mia playing";
}

}  // namespace

TEST(GrownUpsEndToEnd, TheChildrenTabAddsANamedChildAndRemovesOnlyThatChildsFiles) {
    DataFolder data("children");
    auto menuArgs = gameArgs(data);
    {
        ControlClient first(menuArgs);  // the first child, who picks a pet
        first.advance(0.5);
        first.quit();
    }
    menuArgs.push_back("--scene");
    menuArgs.push_back("MainMenu");
    ControlClient game(menuArgs);
    game.advance(2);
    openGrownUps(game);
    game.click("ChildrenTab");
    game.advance(0.3);
    ASSERT_TRUE(shown(game, "AddChildBtn"));
    EXPECT_EQ(game.object("ChildRowName0")["text"], "Child 1");
    EXPECT_FALSE(shown(game, "RemoveChildBtn")) << "the only child stays";

    // A name typed as the keyboard would, one too long: cut, with a message.
    game.click("ChildNameField");
    game.expectOk("text Maximilian-Alexander the Great");
    game.click("ColourDot3");
    game.click("AddChildBtn");
    game.advance(0.2);
    EXPECT_EQ(game.object("ChildRowName1")["text"], "Maximilian-Alexander");
    EXPECT_NE(game.object("ChildrenNote")["text"].get<std::string>().find("at most 20"),
              std::string::npos);
    EXPECT_TRUE(std::filesystem::is_directory(data / "child-2"));

    const std::string firstSave = wp::test::TempFolder::get(data / "child-1" / "savefile.json");
    ASSERT_FALSE(firstSave.empty());
    game.click("ChildRow1");
    game.click("RemoveChildBtn");
    game.advance(0.2);
    ASSERT_TRUE(shown(game, "RemoveAsk")) << "asks once more";
    game.click("RemoveNoBtn");
    EXPECT_TRUE(std::filesystem::is_directory(data / "child-2"));
    game.click("RemoveChildBtn");
    game.click("RemoveYesBtn");
    game.advance(0.2);
    EXPECT_FALSE(std::filesystem::exists(data / "child-2"));
    EXPECT_EQ(wp::test::TempFolder::get(data / "child-1" / "savefile.json"), firstSave);
    EXPECT_FALSE(game.object("ChildRow1")["active"].get<bool>());

    // The form still shows the chosen child: a new child is neither their namesake nor in
    // their colour, whether or not a name was typed.
    game.click("ChildRow0");
    game.click("ChildNameField");
    game.expectOk("text Mia");
    game.click("RenameChildBtn");
    game.click("AddChildBtn");
    game.advance(0.2);
    EXPECT_EQ(game.object("ChildRowName1")["text"], "Child 2");
    EXPECT_TRUE(game.object("ChildNameField")["text"].is_null()) << "an empty field";
    game.click("ChildNameField");
    game.expectOk("text Sam");
    game.click("AddChildBtn");
    game.advance(0.2);
    EXPECT_EQ(game.object("ChildRowName2")["text"], "Sam");

    // With a named child chosen, what is typed is the whole new name, not added onto theirs;
    // and saving with an empty field keeps a name.
    game.click("ChildRow0");
    EXPECT_TRUE(game.object("ChildNameField")["text"].is_null()) << "an empty field";
    game.click("ChildNameField");
    game.expectOk("text Ben");
    game.click("AddChildBtn");
    game.advance(0.2);
    EXPECT_EQ(game.object("ChildRowName3")["text"], "Ben");
    EXPECT_EQ(game.object("ChildRowName0")["text"], "Mia");
    game.click("ColourDot5");
    game.click("RenameChildBtn");
    game.advance(0.2);
    EXPECT_EQ(game.object("ChildRowName3")["text"], "Ben");
    EXPECT_EQ(game.quit(), 0);
    const json list = json::parse(wp::test::TempFolder::get(data / "children.json"));
    std::vector<int> colours;
    for (const json& child : list["fields"]["children"]) colours.push_back(child["colour"]);
    EXPECT_EQ(colours, (std::vector<int>{0, 1, 2, 5}));
}
