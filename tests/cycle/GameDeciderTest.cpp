/*
 * Checks how a game number becomes a question. The decider reads the number from the app manager,
 * asks the ad check first, then has the matching game set up its question and raises the fired
 * hook. The games here merely note their key, so the tests compare that list, the hook count and
 * the number of ad checks. An advert stops the decision before the game and the hook, and closing
 * it decides again.
 */
#include "cycle/GameDecider.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/MainAppManager.h"
#include "cycle/AdCheck.h"
#include "cycle/QuestionGame.h"
#include "cycle/QuestionManager.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/TextRenderer.h"

using namespace wp;

namespace {

// Keys of the games asked for a question, in order; global because the games have no link to the
// fixture, hence cleared in SetUp.
std::vector<std::string> g_setUps;

// Stands in for a mini-game: it only notes that it was asked for a question.
struct NotingGame : QuestionGameOf<NotingGame> {
    explicit NotingGame(std::string_view key) : QuestionGameOf(key) {}
    void SetupQuestion() override {
        g_setUps.emplace_back(gameKey());
        // Leaves a visible trace: the advert test sees the line go from "before" to empty once a
        // question is set up.
        QuestionManager::setQuestionText("");
    }
};

// The ad scheduler with one advert due: shown at the next check, closed by the test.
struct OneAdvert : Component, AdCheck {
    // Cleared by the check that shows the advert, so the decision made after closing gets false
    // and goes through.
    bool due = true;
    int checks = 0;
    bool OnCheckAds() override {
        ++checks;
        if (!due) return false;
        due = false;
        return true;
    }
    // What the scheduler does once the advert has closed.
    Routine closed() {
        // The wait keeps a gap between closing and deciding, which the test probes on both sides.
        // The decider is looked up by name, so startGameScene must have run before.
        co_await wait(0.3);
        GameObject::find("GameManager")->getComponent<GameDecider>()->decideWhichGame();
    }
};

const char* const kAllGames[] = {"spelling",   "popBalloon", "memoryGame",
                                 "flashCards", "firstWords", "bingo"};

struct GameDeciderTest : ::testing::Test {
    World world;
    Scene* scene = world.scenes().activate(std::make_unique<Scene>("GameScene"));
    MainAppManager* app = scene->createObject("MainAppManager")->addComponent<MainAppManager>();
    int fired = 0;
    // The hook is static and the lambda holds this fixture, so TearDown has to remove it or a
    // later test would call into a dead object.
    Hook<>::Id firedId = GameDecider::OnQuestionFired.add([this] { ++fired; });

    void SetUp() override { g_setUps.clear(); }
    void TearDown() override { GameDecider::OnQuestionFired.remove(firedId); }

    // "GameManager" with the decider and the given games, started with game number `number`.
    GameDecider* startGameScene(int number, std::vector<const char*> games) {
        // Set before the step below, because the decider makes its first decision in that step.
        app->levelNumber = number;
        GameObject* manager = scene->createObject("GameManager");
        auto* decider = manager->addComponent<GameDecider>();
        for (const char* key : games) manager->addComponent<NotingGame>(key);
        world.step(1.0 / 60);
        return decider;
    }
};

}  // namespace

TEST_F(GameDeciderTest, EachGameNumberSetsUpItsGameOnceAndAlwaysRaisesTheHook) {
    // 0, 4 and 7 all lead to the memory game. 8 and -1 match no game, yet the hook must still fire
    // once.
    const std::map<int, std::vector<std::string>> cases = {
        {0, {"memoryGame"}},
        {1, {"popBalloon"}},
        {2, {"firstWords"}},
        {3, {"bingo"}},
        {4, {"memoryGame"}},
        {5, {"spelling"}},
        {6, {"flashCards"}},
        {7, {"memoryGame"}},
        {8, {}},
        {-1, {}},
    };
    // Starting with 5 already sets up spelling once, which is why the loop clears the list and the
    // count before each case.
    GameDecider* decider = startGameScene(5, {std::begin(kAllGames), std::end(kAllGames)});
    for (const auto& [number, expected] : cases) {
        SCOPED_TRACE("game number " + std::to_string(number));
        g_setUps.clear();
        fired = 0;
        app->levelNumber = number;
        decider->decideWhichGame();
        EXPECT_EQ(g_setUps, expected);
        EXPECT_EQ(decider->randomGame, number);
        EXPECT_EQ(fired, 1);
    }
}

TEST_F(GameDeciderTest, AnAbsentGameSetsUpNothing) {
    LogCapture log;
    startGameScene(5, {"popBalloon", "bingo"});
    EXPECT_TRUE(g_setUps.empty());
    EXPECT_EQ(fired, 1);
    // A known number whose game is not on the manager is logged, and the hook still fires.
    EXPECT_TRUE(log.contains("no mini-game for game number 5"));
}

// At the first frame: the decision, then the music down to 0.1.
TEST_F(GameDeciderTest, TheSceneStartsWithADecisionAndTurnsTheMusicDown) {
    // Made before the scene starts, since the decider looks for the music during its first step.
    auto* music = scene->createObject("MusicManager")->addComponent<SoundSource>();
    GameDecider* decider = startGameScene(3, {"bingo"});
    EXPECT_EQ(g_setUps, std::vector<std::string>{"bingo"});
    EXPECT_FALSE(decider->starting);
    EXPECT_FLOAT_EQ(music->volume(), 0.1f);
}

TEST_F(GameDeciderTest, AnAdvertShownAtADecisionHoldsTheQuestionUntilItCloses) {
    GameObject* line = scene->createObject("QuestionText");
    line->addComponent<TextRenderer>()->text = "before";
    line->addComponent<QuestionManager>();
    auto* ads = scene->createObject("AdManager")->addComponent<OneAdvert>();

    startGameScene(2, {"firstWords"});
    EXPECT_EQ(ads->checks, 1);
    EXPECT_TRUE(g_setUps.empty());
    EXPECT_EQ(fired, 0) << "no question, no question-fired hook";
    // Five seconds pass without a change: the question waits for the advert to close, not for a
    // time to run out.
    world.advance(5);
    EXPECT_EQ(line->getComponent<TextRenderer>()->text, "before");

    ads->startRoutine(ads->closed());
    // 0.25 s is short of the 0.3 s wait; the next 0.1 s makes 0.35 and lets the second decision
    // happen.
    world.advance(0.25);
    EXPECT_TRUE(g_setUps.empty());
    world.advance(0.1);
    EXPECT_EQ(ads->checks, 2);
    EXPECT_EQ(g_setUps, std::vector<std::string>{"firstWords"});
    EXPECT_EQ(line->getComponent<TextRenderer>()->text, "");
    EXPECT_EQ(fired, 1);
}

// A scene object "AdManager" without a scheduler counts as no advert.
TEST_F(GameDeciderTest, WithoutAnAdSchedulerTheQuestionGoesOn) {
    scene->createObject("AdManager");
    startGameScene(1, {"popBalloon"});
    EXPECT_EQ(g_setUps, std::vector<std::string>{"popBalloon"});
}
