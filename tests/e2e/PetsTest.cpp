// The child's pet through the real binary: the first launch's choice (browse, hear, pick),
// the menu and the game screen showing that pet, and its reactions to answers.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "app/Messages.h"
#include "e2e/ControlClient.h"
#include "e2e/GameRun.h"

using nlohmann::json;
using wp::e2e::ControlClient;
using wp::e2e::DataFolder;
using wp::e2e::gameContent;
using wp::e2e::kTimeSlack;

namespace {

// The clips of one sound source, in order.
std::vector<std::string> clipsOf(const json& events, const std::string& source) {
    std::vector<std::string> out;
    for (const json& e : ControlClient::ofKind(events, "audio"))
        if (e.value("source", "") == source) out.push_back(e["clip"]);
    return out;
}

double timeOf(const json& events, const std::string& kind, const std::string& key,
              const std::string& value) {
    for (const json& e : events)
        if (e.value("kind", "") == kind && e.value(key, "") == value) return e["t"];
    return -1;
}

// The object at a path from its scene's root (names repeat: every toggle has a "Checkmark").
json objectAt(ControlClient& game, const std::string& path) {
    for (const json& o : game.objects())
        if (o.value("path", "") == path) return o;
    return nullptr;
}

std::string textOf(const json& objects, const std::string& name) {
    for (const auto& o : objects)
        if (o["name"] == name) return o["text"].is_string() ? o["text"].get<std::string>() : "";
    return "";
}

// The word the question voice said last.
std::string spokenWord(const json& events) {
    const std::string prefix = "audio/dolch/";
    std::string word;
    for (const std::string& clip : clipsOf(events, "QuestionAudio"))
        if (clip.rfind(prefix, 0) == 0) word = clip.substr(prefix.size());
    return word;
}

}  // namespace

TEST(PetsEndToEnd, AFirstRunPicksLunaWhoThenStandsOnTheMenuAndReactsInAGame) {
    DataFolder data("pets");
    const std::vector<std::string> args = {"--content", gameContent(), "--data-dir",
                                           data.str(),  "--clock",     "638600000000000000"};
    {
        ControlClient game(args);
        game.advance(1.0);
        json events = game.trace();
        ASSERT_EQ(game.object("Carousel").is_object(), true) << "the first run shows the choice";
        // Asked to choose a moment after the screen opens; the first pet waits in the middle.
        EXPECT_EQ(clipsOf(events, "SettingsAudio"),
                  std::vector<std::string>{"audio/questions/select-your-player"});
        EXPECT_TRUE(shown(game, "CodaPet"));
        EXPECT_FALSE(game.object("ArrowPreviousBtn")["active"].get<bool>());
        game.screenshot(data.str() + "/choose.png");

        // The pets waiting off screen share one spot: a click on one of them that another
        // covers is refused and picks nobody.
        const json covered = game.send("click PickLuna");
        EXPECT_EQ(covered["ok"], false) << covered;
        EXPECT_NE(covered.value("error", "").find("covered"), std::string::npos) << covered;
        game.advance(0.1);
        EXPECT_TRUE(clipsOf(game.trace(), "SettingsAudio").empty());

        EXPECT_EQ(game.expectOk("click ArrowNextBtn")["hit"], "ArrowNextBtn");
        game.advance(1.2);
        EXPECT_NEAR(game.object("LunaPet")["x"].get<double>(), 5.12, 1e-3);
        EXPECT_TRUE(game.object("ArrowPreviousBtn")["active"].get<bool>());
        EXPECT_EQ(game.expectOk("click PickLuna")["hit"], "Carousel/Luna/PickLuna");
        game.advance(0.1);
        EXPECT_EQ(game.object("LunaPet")["anim"], "Yes");
        events = game.trace();
        EXPECT_EQ(clipsOf(events, "SettingsAudio"),
                  (std::vector<std::string>{"audio/questions/luna",
                                            "audio/questions/good-choice-cute-pet"}));
        const double picked =
            timeOf(events, "audio", "clip", "audio/questions/good-choice-cute-pet");

        game.advance(4.0);
        events = game.trace();
        const double asked = timeOf(events, "message", "type", std::string(wp::msg::ShowLoading));
        EXPECT_NEAR(asked - picked, 3.0, kTimeSlack) << "the menu follows 3 s after the pick";
        EXPECT_GT(timeOf(events, "scene", "name", "MainMenu"), asked);
        EXPECT_TRUE(shown(game, "Luna"));
        EXPECT_FALSE(game.object("Coda")["active"].get<bool>());
        EXPECT_EQ(game.quit(), 0);
    }

    // The next launch remembers: luna on the menu and on the game screen.
    ControlClient game(args);
    game.advance(2.0);
    EXPECT_TRUE(shown(game, "Luna"));
    game.click("PlayBtn");
    game.advance(2.0);
    game.click("GameBtn1");  // pop balloon: a right balloon is a right answer at once
    ASSERT_TRUE(
        game.advanceUntil([](ControlClient& g) { return g.object("Balloon4").is_object(); }, 10.0));
    const json pet = game.object("Pet");
    EXPECT_EQ(pet["sprite"].get<std::string>().rfind("pictures/pets/luna", 0), 0u) << pet;
    EXPECT_EQ(pet["anim"], "Blink");

    // Every balloon stands still once the last one has risen.
    game.advance(5.0);
    json events = game.trace();
    const std::string word = spokenWord(events);
    const json objects = game.objects();
    int right = -1, wrong = -1;
    for (int i = 0; i < 5; ++i) {
        const std::string text = textOf(objects, "BalloonText" + std::to_string(i));
        if (text == word && right < 0) right = i;
        if (text != word && wrong < 0) wrong = i;
    }
    ASSERT_GE(right, 0) << "no balloon says " << word;
    ASSERT_GE(wrong, 0);
    const auto tapBalloon = [&](int i) {
        const json b = game.object("Balloon" + std::to_string(i));
        game.tap(b["x"].get<double>(), b["y"].get<double>() + 0.23);
    };
    tapBalloon(wrong);
    EXPECT_EQ(game.object("Pet")["anim"], "No");
    game.advance(0.3);
    tapBalloon(right);  // the second answer cuts the first reaction short
    EXPECT_EQ(game.object("Pet")["anim"], "Yes");
    events = game.trace();
    EXPECT_GE(timeOf(events, "message", "type", std::string(wp::msg::WrongAnswer)), 0);
    EXPECT_GE(timeOf(events, "message", "type", std::string(wp::msg::CorrectAnswer)), 0);
    game.screenshot(data.str() + "/game.png");
    EXPECT_EQ(game.quit(), 0);
}

// The settings screen changes things for real: the next question uses the new word list, and
// the music stays off from then on, also at the next launch.
TEST(PetsEndToEnd, TheSettingsScreenSetsTheWordListOfTheNextQuestionAndSwitchesTheMusicOff) {
    DataFolder data("pets");
    const std::vector<std::string> args = {"--content", gameContent(), "--data-dir",
                                           data.str(),  "--clock",     "638600000000000000"};
    {
        ControlClient game(args);
        game.advance(1.0);
        game.click("PickCoda");
        game.advance(5.0);
        game.advance(2.0);  // the menu's buttons have come in
        game.click("SettingsBtn");
        game.advance(1.0);
        ASSERT_TRUE(game.object("LevelAndMusicSettingsPanel").is_object());
        game.click("LevelMusicBtn");
        game.advance(0.1);
        game.click("level6");
        game.click("MusicToggle");
        game.advance(0.1);
        const std::string levels = "LevelAndMusicSettingsPanel/Panel/";
        EXPECT_EQ(objectAt(game, levels + "level6/Box/Checkmark")["active"], true);
        EXPECT_EQ(objectAt(game, levels + "level1/Box/Checkmark")["active"], false);
        EXPECT_EQ(objectAt(game, levels + "MusicToggle/Box/Checkmark")["active"], true);
        game.screenshot(data.str() + "/settings.png");
        game.trace();
        game.click("homeBtn");
        game.advance(2.0);
        game.click("PlayBtn");
        game.advance(2.0);
        game.click("GameBtn1");
        ASSERT_TRUE(game.advanceUntil(
            [](ControlClient& g) { return g.object("BalloonText4").is_object(); }, 10.0));
        game.advance(0.5);
        // Every balloon word is one of the sixth list's.
        std::ifstream in(gameContent() + "/words/popBalloon/level6.txt");
        std::set<std::string> list;
        for (std::string w; in >> w;) list.insert(w);
        ASSERT_FALSE(list.empty());
        const json objects = game.objects();
        for (int i = 0; i < 5; ++i) {
            const std::string w = textOf(objects, "BalloonText" + std::to_string(i));
            EXPECT_TRUE(list.contains(w)) << w;
        }
        // Switched off, the tune never played again on the way.
        EXPECT_TRUE(clipsOf(game.trace(), "MusicManager").empty());
        EXPECT_EQ(game.quit(), 0);
    }
    ControlClient game(args);
    game.advance(1.0);
    EXPECT_TRUE(clipsOf(game.trace(), "MusicManager").empty()) << "the next launch is silent";
    EXPECT_EQ(game.quit(), 0);
}
