// The nudge of a child who stops playing, in every game through the real binary: 8 silent
// seconds after the question was said, "IDLEREMINDER" goes out with the asked word, the voice
// says the question again and the pet (where the game shows it) waves. With
// WORDPETS_E2E_SHOTS set to a folder, a screenshot of each game's nudge goes there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "e2e/ControlClient.h"
#include "e2e/GameRun.h"

using nlohmann::json;
using wp::e2e::ControlClient;
using wp::e2e::kTimeSlack;
using wp::e2e::TraceLog;

namespace {

struct Game {
    const char* name;
    int number;
    const char* ready;   // an object of the question, there once it is laid out
    bool hasWord;        // the nudge carries the asked word (the last word the voice said)
    const char* repeat;  // the first clip the voice says again ("" : the asked word)
    bool petShown;
};

const Game kGames[] = {
    {"pop balloon", 1, "Balloon0", true, "audio/questions/pop-balloon-with-the-word", true},
    {"first words", 2, "button4", true, "audio/questions/find-the-word", true},
    {"bingo", 3, "button15", true, "audio/questions/find-the-word", true},
    {"memory", 4, "CardText9", false, "audio/questions/memory-game", true},
    {"spelling", 5, "SpellingBox0", true, "", true},
    {"flash cards", 6, "CardCount", false, "audio/questions/flashcards", false},
};

const std::string kWordPrefix = "audio/dolch/";

json voiceOf(const json& events) {
    json out = json::array();
    for (const auto& e : ControlClient::ofKind(events, "audio"))
        if (e.value("source", "") == "QuestionAudio") out.push_back(e);
    return out;
}

TEST(IdleNudgeEndToEnd, EightSilentSecondsRepeatTheQuestionAndThePetWavesInEveryGame) {
    const char* shots = std::getenv("WORDPETS_E2E_SHOTS");
    for (const Game& g : kGames) {
        SCOPED_TRACE(g.name);
        wp::e2e::GameInPlay play(std::string("nudge-") + std::to_string(g.number), g.number,
                                 g.ready);
        ASSERT_TRUE(play.entered);
        ControlClient& game = play.game;
        TraceLog& run = play.run;
        const json* nudge = nullptr;
        ASSERT_TRUE(game.advanceUntil(
            [&](ControlClient&) {
                run.pull();
                return (nudge = TraceLog::firstMessage(run.events, "IDLEREMINDER")) != nullptr;
            },
            30.0, wp::e2e::kFrame));
        const double at = (*nudge)["t"].get<double>();
        const json word = (*nudge)["data"];

        // The voice went silent 8 s before, with the question's last clip.
        double silentFrom = -1;
        std::string lastWord;
        for (const auto& e : voiceOf(run.events)) {
            if (e["t"].get<double>() >= at - 1e-6) break;
            silentFrom = e["t"].get<double>() + e["length"].get<double>();
            const std::string clip = e["clip"];
            if (clip.rfind(kWordPrefix, 0) == 0) lastWord = clip.substr(kWordPrefix.size());
        }
        ASSERT_GE(silentFrom, 0) << "the question was said";
        EXPECT_NEAR(at - silentFrom, 8.0, 2 * kTimeSlack);
        EXPECT_EQ(word, g.hasWord ? lastWord : "");
        if (g.hasWord) {
            EXPECT_FALSE(lastWord.empty());
        }

        game.advance(0.2);
        run.pull();
        const json again = voiceOf(run.since(at));
        ASSERT_FALSE(again.empty()) << "the question said again";
        EXPECT_NEAR(again[0]["t"].get<double>(), at, kTimeSlack);
        EXPECT_EQ(again[0]["clip"], *g.repeat ? std::string(g.repeat) : kWordPrefix + lastWord);

        const json pet = game.object("Pet");
        ASSERT_TRUE(pet.is_object());
        EXPECT_EQ(pet["drawn"].get<bool>(), g.petShown);
        if (g.petShown) {
            EXPECT_EQ(pet.value("anim", ""), "Wave");
        }
        if (shots)
            game.screenshot(std::string(shots) + "/nudge-" + std::to_string(g.number) + ".png");
        game.quit();
    }
}

}  // namespace
