// First words through the real binary: from the game menu into game 2, five words fed to the
// pet, each found on its piece by the word the voice asked for, with a wrong word carried to
// the mouth before the third; the messages, clips, score and their times read from the trace.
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
using wp::e2e::kFrame;
using wp::e2e::kTimeSlack;
using wp::e2e::TraceLog;
using wp::e2e::popballoon::kWordPrefix;
using wp::e2e::popballoon::objectNamed;
using wp::e2e::popballoon::spokenWord;
using wp::e2e::popballoon::textOf;

namespace {

const std::string kInstructions = "audio/questions/first-words-instructions";
const std::string kFind = "audio/questions/find-the-word";

// The piece showing `word`, or -1.
int pieceShowing(const json& objects, const std::string& word) {
    for (int i = 0; i < 5; ++i)
        if (textOf(objects, "buttonText" + std::to_string(i)) == word) return i;
    return -1;
}
double timeOf(const json* e) {
    return e ? (*e)["t"].get<double>() : -1;
}
bool drawn(const json& objects, const std::string& name) {
    const json* o = objectNamed(objects, name);
    return o && (*o)["drawn"].get<bool>();
}
std::vector<std::string> voiceClips(const json& events) {
    std::vector<std::string> out;
    for (const auto& e : ControlClient::ofKind(events, "audio"))
        if (e.value("source", "") == "QuestionAudio") out.push_back(e["clip"]);
    return out;
}
bool startsWith(const json* e, const std::string& prefix) {
    return e && (*e)["clip"].get<std::string>().rfind(prefix, 0) == 0;
}
// The first clip of the voice channel in these events, or nullptr.
const json* firstVoice(const json& events) {
    for (const auto& e : events)
        if (e.value("kind", "") == "audio" && e.value("source", "") == "QuestionAudio") return &e;
    return nullptr;
}

// Carries piece i from its middle to the open mouth, a frame at a time, and lets it go there;
// returns the time it was let go. While it is carried the mouth is open.
double feed(ControlClient& game, int i, bool* mouthWasOpen) {
    const json objects = game.objects();
    const json* piece = objectNamed(objects, "button" + std::to_string(i));
    const json* mouth = objectNamed(objects, "OpenMouth");
    if (!piece || !mouth) return -1;
    const double x = (*piece)["x"].get<double>(), y = (*piece)["y"].get<double>();
    const double mx = (*mouth)["x"].get<double>(), my = (*mouth)["y"].get<double>();
    game.expectOk("down " + std::to_string(x) + " " + std::to_string(y));
    game.advance(kFrame);
    for (int k = 1; k <= 4; ++k) {
        const double f = k / 4.0;
        game.expectOk("move " + std::to_string(x + (mx - x) * f) + " " +
                      std::to_string(y + (my - y) * f));
        game.advance(kFrame);
    }
    const json carried = game.objects();
    *mouthWasOpen = drawn(carried, "OpenMouth") && !drawn(carried, "Pet");
    const double t = game.advance(0);
    game.expectOk("up");
    return t;
}

}  // namespace

TEST(FirstWordsE2E, FiveWordsFedToThePetWithAWrongWordBetween) {
    DataFolder data("firstwords");
    const std::vector<std::string> args = wp::e2e::fixedClockArgs(data);
    firstRun(args);
    ControlClient game(args);
    TraceLog run{game};
    ASSERT_TRUE(intoGame(game, 2, "button4"));

    int streak = 0, score = 0;
    // The first question is asked in the game scene's first frame, which may lie anywhere in
    // the last step of the wait for its pieces: its clips are looked for from the scene's start.
    run.pull();
    double asked = -1;
    for (const auto& e : ControlClient::ofKind(run.events, "scene"))
        if (e.value("name", "") == "GameScene") asked = e["t"].get<double>();
    ASSERT_GE(asked, 0) << "no GameScene in the trace";
    for (int eaten = 0; eaten < 5; ++eaten) {
        SCOPED_TRACE(eaten);
        // Until the voice has said the word.
        ASSERT_TRUE(game.advanceUntil(
            [&](ControlClient& g) {
                run.pull();
                (void)g;
                return !spokenWord(run.since(asked)).empty();
            },
            10));
        const json question = run.since(asked);
        const std::string word = spokenWord(question);
        const std::vector<std::string> voice = voiceClips(question);
        if (eaten == 0)
            EXPECT_EQ(voice, (std::vector<std::string>{kInstructions, kFind, kWordPrefix + word}));
        else
            EXPECT_EQ(voice, (std::vector<std::string>{kFind, kWordPrefix + word}));
        json objects = game.objects();
        const int right = pieceShowing(objects, word);
        ASSERT_GE(right, 0) << "no piece shows \"" << word << "\"";
        bool open = false;

        if (eaten == 2) {
            // A wrong word on the mouth: "No", the encouragement, back to its slot in front.
            const int wrong = (right + 1) % 5;
            const json* slot = objectNamed(objects, "button" + std::to_string(wrong));
            ASSERT_NE(slot, nullptr);
            const double sx = (*slot)["x"].get<double>(), sy = (*slot)["y"].get<double>();
            const double t = feed(game, wrong, &open);
            EXPECT_TRUE(open);
            game.advance(kFrame);
            run.pull();
            const json now = run.since(t);
            EXPECT_EQ(TraceLog::messageTypes(now), std::vector<std::string>{"WRONGANSWER"});
            EXPECT_NEAR(timeOf(TraceLog::firstMessage(now, "WRONGANSWER")), t, kTimeSlack);
            EXPECT_TRUE(startsWith(firstVoice(now), "audio/negative/")) << now.dump();
            const json after = game.objects();
            const json* back = objectNamed(after, "button" + std::to_string(wrong));
            ASSERT_NE(back, nullptr);
            EXPECT_NEAR((*back)["x"].get<double>(), sx, 1e-4);
            EXPECT_NEAR((*back)["y"].get<double>(), sy, 1e-4);
            EXPECT_NEAR((*back)["z"].get<double>(), -1.5, 1e-4);
            EXPECT_EQ(textOf(after, "ScoreText"), std::to_string(score));
            EXPECT_FALSE(drawn(after, "OpenMouth"));
            EXPECT_TRUE(drawn(after, "Pet"));
            streak = 0;
        }

        const double t0 = feed(game, right, &open);
        EXPECT_TRUE(open);
        score += 5 * ++streak;
        game.advance(kFrame);
        run.pull();
        json now = run.since(t0);
        EXPECT_NEAR(timeOf(TraceLog::firstMessage(now, "MUNCHANSWER")), t0, kTimeSlack);
        EXPECT_NEAR(timeOf(TraceLog::firstClip(now, "audio/fx/eating")), t0, kTimeSlack);
        EXPECT_TRUE(startsWith(firstVoice(now), "audio/positive/")) << now.dump();
        EXPECT_NEAR(timeOf(firstVoice(now)), t0, kTimeSlack);
        objects = game.objects();
        EXPECT_EQ(textOf(objects, "ScoreText"), std::to_string(score));
        EXPECT_EQ(objectNamed(objects, "button" + std::to_string(right)), nullptr) << "eaten";
        EXPECT_TRUE(drawn(objects, "Pet"));

        if (eaten < 4) {
            // The plain ending: the next question 3 s on, no other message.
            game.advance(3.1);
            run.pull();
            now = run.since(t0);
            EXPECT_NEAR(timeOf(TraceLog::firstClip(now, kFind)), t0 + 3, kTimeSlack);
            EXPECT_EQ(TraceLog::messageTypes(now), std::vector<std::string>{"MUNCHANSWER"});
            asked = t0 + 2.9;
            continue;
        }
        // The fifth word: the high five at 2, the next question at 6.25.
        game.advance(6.4);
        run.pull();
        now = run.since(t0);
        EXPECT_NEAR(timeOf(TraceLog::firstMessage(now, "highFiveDropDown")), t0 + 2, kTimeSlack);
        EXPECT_NEAR(timeOf(TraceLog::firstMessage(now, "HidehideHigh")), t0 + 6.25, kTimeSlack);
        EXPECT_NEAR(timeOf(TraceLog::firstClip(now, kFind)), t0 + 6.25, kTimeSlack);
        EXPECT_EQ(TraceLog::messageTypes(now),
                  (std::vector<std::string>{"MUNCHANSWER", "highFiveDropDown", "HidehideHigh"}));
        EXPECT_EQ(TraceLog::firstClip(now, kInstructions), nullptr);
        EXPECT_TRUE(game.object("button4").is_object()) << "the next question's pieces";
    }
    EXPECT_EQ(score, 5 + 10 + 5 + 10 + 15);
    EXPECT_EQ(game.quit(), 0);
}
