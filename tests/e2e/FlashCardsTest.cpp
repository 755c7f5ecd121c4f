// Flash cards through the real binary: from the game menu into game 6, five cards forward and
// two back with the arrows, the centre card's word, the arrows drawn or not, and the words
// spoken when a card is touched.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "e2e/ControlClient.h"
#include "e2e/GameRun.h"
#include "e2e/PopBalloonPlay.h"

using nlohmann::json;
using wp::e2e::ControlClient;
using wp::e2e::DataFolder;
using wp::e2e::firstRun;
using wp::e2e::intoGame;
using wp::e2e::popballoon::objectNamed;

namespace {

constexpr double kCentreX = 5.14;

// The word on the card standing in the centre, or "" when none stands there.
std::string centreWord(const json& objects) {
    for (const auto& o : objects) {
        const std::string name = o["name"];
        if (name.rfind("button", 0) != 0 || !o["active"].get<bool>()) continue;
        if (std::abs(o["x"].get<double>() - kCentreX) > 0.01) continue;
        const json* text = objectNamed(objects, "CardText" + name.substr(6));
        return text ? (*text)["text"].get<std::string>() : "";
    }
    return "";
}

bool drawn(const json& objects, const std::string& name) {
    const json* o = objectNamed(objects, name);
    return o && (*o)["drawn"].get<bool>();
}

std::vector<std::string> spokenWords(const json& events) {
    std::vector<std::string> out;
    for (const auto& e : ControlClient::ofKind(events, "audio")) {
        const std::string clip = e["clip"];
        if (clip.rfind("audio/dolch/", 0) == 0) out.push_back(clip.substr(12));
    }
    return out;
}

}  // namespace

TEST(FlashCardsE2E, FiveCardsForwardAndTwoBackShowAndSpeakTheDeckInItsOrder) {
    DataFolder data("flashcards");
    const std::vector<std::string> args = wp::e2e::fixedClockArgs(data);
    firstRun(args);
    ControlClient game(args);
    ASSERT_TRUE(intoGame(game, 6, "goRight"));
    game.advance(0.1);
    json events = game.trace();
    std::vector<std::string> clips;
    for (const auto& e : ControlClient::ofKind(events, "audio")) clips.push_back(e["clip"]);
    EXPECT_NE(std::find(clips.begin(), clips.end(), "audio/questions/flashcards"), clips.end());

    json objects = game.objects();
    EXPECT_FALSE(drawn(objects, "goLeft"));
    EXPECT_TRUE(drawn(objects, "goRight"));
    EXPECT_FALSE(wp::e2e::shown(game, "RepeatBtn"));

    // Forward: each card is touched once it stands in the centre, and says its word.
    std::vector<std::string> seen = {centreWord(objects)};
    ASSERT_NE(seen[0], "");
    game.click("button0");
    for (int step = 1; step <= 5; ++step) {
        SCOPED_TRACE(step);
        game.click("goRight");
        game.advance(1.6);
        objects = game.objects();
        seen.push_back(centreWord(objects));
        EXPECT_NE(seen.back(), "");
        EXPECT_TRUE(drawn(objects, "goLeft"));
        game.click("button" + std::to_string(step));
    }
    // Back two: the cards come back in the same order.
    for (int step = 1; step <= 2; ++step) {
        SCOPED_TRACE(-step);
        game.click("goLeft");
        game.advance(1.6);
        EXPECT_EQ(centreWord(game.objects()), seen[5 - step]);
    }
    events = game.trace();
    EXPECT_EQ(spokenWords(events), std::vector<std::string>(seen.begin(), seen.end()));
    int moves = 0;
    for (const auto& e : ControlClient::ofKind(events, "log")) {
        const std::string text = e["text"];
        if (text.rfind("move to ", 0) == 0) ++moves;
    }
    EXPECT_EQ(moves, 7);
    EXPECT_EQ(game.quit(), 0);
}
