#include "cycle/QuestionGame.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "app/MainAppManager.h"
#include "app/ProgressRecord.h"
#include "cycle/GameDecider.h"
#include "cycle/IdleNudge.h"
#include "cycle/MyWords.h"
#include "cycle/RepeatAudio.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/store/Stores.h"
#include "support/GameStage.h"

using namespace wp;

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr double kTimeTolerance = 1e-6;

// The smallest game on the contract: one word, one piece, the pet shown while it runs.
// A game whose question shows three words, all of at least three letters.
struct ThreeWordGame : QuestionGameOf<ThreeWordGame> {
    explicit ThreeWordGame(std::string_view key) : QuestionGameOf(key) {}
    void SetupQuestion() override {}
    std::size_t wordsNeeded() const override { return 3; }
    bool canAsk(const std::string& w) const override { return w.size() >= 3; }
    using QuestionGame::askFirst;
    using QuestionGame::chooseLevel;
};

// Each Id is a class of its own, with counters of its own.
template <int Id>
struct FixtureGame : QuestionGameOf<FixtureGame<Id>> {
    using Base = QuestionGameOf<FixtureGame<Id>>;
    explicit FixtureGame(std::string_view key) : Base(key) {}

    std::vector<double> setUpAt;
    Ref<GameObject> piece;

    void SetupQuestion() override {
        this->prepareQuestion();
        setUpAt.push_back(World::current().clock().time());
        this->askQuestion(this->chosenLevel.empty() ? "" : this->chosenLevel.front());
        piece = this->addPiece(this->gameObject().scene()->createObject("Piece"));
    }
    using Base::chooseLevel;
    using Base::endQuestion;
    using Base::scoreRightAnswer;
    using Base::scoreWrongAnswer;
    using Base::startCelebratedEnding;
};

// The real star burst, so the test sees the ending's stars.
const char* const kStarsPrefab = "prefabs/StarsYellow(Mobile).json";
std::string starsPrefab() {
    std::ifstream in(std::filesystem::path(WORDPETS_SOURCE_DIR) / "content" / kStarsPrefab);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct QuestionGameTest : ::testing::Test {
    std::optional<test::GameStage> stage;
    GameObject* manager = nullptr;
    GameObject* pet = nullptr;
    GameObject* score = nullptr;

    void SetUp() override { rebuild(); }
    void TearDown() override { Stores::prefs().deleteKey("level"); }

    // A fresh game scene with its named objects, the app state on game number `number`,
    // and "GameManager" still to be given its games.
    void rebuild(int number = 5) {
        manager = nullptr;
        stage.reset();
        stage.emplace();
        stage->content.write(kStarsPrefab, starsPrefab());
        for (const char* key : {"spelling", "popBalloon", "firstWords", "memoryGame", "bingo"}) {
            const std::string folder = std::string("words/") + key + "/level";
            for (int level = 1; level <= 6; ++level)
                stage->content.write(folder + std::to_string(level) + ".txt",
                                     level == 2 ? "dog\n" : "cat\ndog\n");
        }
        Scene* s = stage->scene;
        s->createObject("MainAppManager")->addComponent<MainAppManager>()->levelNumber = number;
        score = s->createObject("ScoreText");
        score->addComponent<TextRenderer>()->text = "0";
        for (const char* name : {"Background", "Background2", "RepeatBtn"}) s->createObject(name);
        s->createObject("RepeatAudio")->addComponent<RepeatAudio>();
        pet = s->createObject("Pet");
        pet->addComponent<SpriteRenderer>();
    }

    // Puts a game on "GameManager" beside the decider and runs the scene's first frame.
    template <class Game>
    Game* play(std::string_view key) {
        Game::resetShared();
        manager = stage->scene->createObject("GameManager");
        manager->setActive(false);
        manager->addComponent<GameDecider>();
        auto* game = manager->addComponent<Game>(key);
        game->character.object = pet;
        manager->setActive(true);
        stage->world->step(kFrame);
        return game;
    }
    void advance(double s) { stage->world->advance(s); }
    double now() { return stage->now(); }
    int stars() {
        int n = 0;
        for (auto& root : stage->scene->roots())
            if (root->name() == "StarsYellow(Mobile)" && !root->isDestroyed()) ++n;
        return n;
    }
    bool petShown() { return pet->getComponent<SpriteRenderer>()->visible; }
    std::string firstClip() {
        auto& part = QuestionAnswerAudio::questionPart1;
        return part ? part->path : "";
    }
    // Leaves the game scene and comes back: the games are activated again.
    void reenter() {
        manager->setActive(false);
        manager->setActive(true);
    }
};

}  // namespace

// Messages at W1 and W1 + W2, the next question at W1 + W2, for every game that celebrates.
TEST_F(QuestionGameTest, TheCelebratedEndingPostsAtW1AndW1PlusW2ThenAsksTheNextQuestion) {
    struct Case {
        const char* key;
        int number;
        double w1, w2;
        bool questionOver, hidesPet;
    };
    const Case cases[] = {
        {"spelling", 5, 2, 4.5, true, true},     {"popBalloon", 1, 2, 4.5, false, false},
        {"firstWords", 2, 2, 4.25, false, true}, {"memoryGame", 4, 3, 4, true, true},
        {"bingo", 3, 2, 4.25, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        rebuild(c.number);
        auto* game = play<FixtureGame<0>>(c.key);
        ASSERT_EQ(game->setUpAt.size(), 1u);
        LogCapture log;
        const double t0 = now();
        game->startCelebratedEnding();

        advance(c.w1 - kFrame);
        EXPECT_TRUE(stage->messages->posted.empty());
        advance(2 * kFrame);
        ASSERT_EQ(stage->messages->types(), std::vector<std::string>{"highFiveDropDown"});
        EXPECT_NEAR(stage->messages->posted[0].t, t0 + c.w1, kTimeTolerance);
        EXPECT_FALSE(game->piece) << "the pieces go with the drop";
        EXPECT_EQ(petShown(), !c.hidesPet);

        advance(1 - 2 * kFrame);
        EXPECT_EQ(stars(), 0);
        advance(2 * kFrame);
        EXPECT_EQ(stars(), 4) << "the star bursts 1 s after the drop";

        advance(c.w2 - 1 - 2 * kFrame);
        EXPECT_EQ(game->setUpAt.size(), 1u);
        advance(2 * kFrame);
        std::vector<std::string> expected = {"highFiveDropDown", "HidehideHigh"};
        if (c.questionOver) expected.push_back("QUESTIONOVER");
        EXPECT_EQ(stage->messages->types(), expected);
        EXPECT_NEAR(stage->messages->posted[1].t, t0 + c.w1 + c.w2, kTimeTolerance);
        ASSERT_EQ(game->setUpAt.size(), 2u);
        EXPECT_NEAR(game->setUpAt[1], t0 + c.w1 + c.w2, kTimeTolerance);
        EXPECT_TRUE(petShown());
        EXPECT_TRUE(log.contains("Destroy fired"));
    }
}

// Pop balloon ends five right balloons plainly after 2 s and celebrates the sixth; first
// words ends four plainly after 2.25 + 0.75 s and celebrates the fifth.
TEST_F(QuestionGameTest, ARunEndsPlainlyUntilItsLastRightAnswerIsCelebrated) {
    struct Case {
        const char* key;
        int number;
        int plainEndings;
        double plainWait, w1, w2;
    };
    for (const Case& c :
         {Case{"popBalloon", 1, 5, 2, 2, 4.5}, Case{"firstWords", 2, 4, 3, 2, 4.25}}) {
        SCOPED_TRACE(c.key);
        rebuild(c.number);
        auto* game = play<FixtureGame<0>>(c.key);
        for (int i = 0; i <= c.plainEndings; ++i) {
            const bool last = i == c.plainEndings;
            const double t0 = now();
            const size_t asked = game->setUpAt.size();
            game->endQuestion();
            game->endQuestion();  // a second right answer in the same question ends nothing more
            advance(10);
            ASSERT_EQ(game->setUpAt.size(), asked + 1) << "answer " << i;
            EXPECT_NEAR(game->setUpAt.back() - t0, last ? c.w1 + c.w2 : c.plainWait,
                        kTimeTolerance);
            EXPECT_EQ(stage->messages->posted.empty(), !last);
        }
        EXPECT_EQ(FixtureGame<0>::countTimes, 0) << "the next run starts again";
    }
}

// The first question after entering the game scene queues the first-time flag; later
// questions and every repeat queue the plain one.
TEST_F(QuestionGameTest, OnlyTheFirstQuestionOfAVisitQueuesTheFirstTimeFlag) {
    struct Case {
        const char* key;
        int number;
        const char* first;
        const char* plain;
    };
    const Case cases[] = {
        {"spelling", 5, "audio/questions/spelling", "audio/dolch/cat"},
        {"popBalloon", 1, "audio/questions/pop-balloon",
         "audio/questions/pop-balloon-with-the-word"},
        {"bingo", 3, "audio/questions/bingo", "audio/questions/find-the-word"},
        {"firstWords", 2, "audio/questions/first-words-instructions",
         "audio/questions/find-the-word"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        rebuild(c.number);
        auto* game = play<FixtureGame<0>>(c.key);
        auto* repeat = stage->scene->find("RepeatAudio")->getComponent<RepeatAudio>();
        EXPECT_EQ(firstClip(), c.first);
        EXPECT_EQ(RepeatAudio::currentGame, c.key);
        repeat->playAudio();
        EXPECT_EQ(firstClip(), c.plain) << "a repeat";

        game->endQuestion();
        advance(10);
        ASSERT_EQ(game->setUpAt.size(), 2u);
        EXPECT_EQ(firstClip(), c.plain) << "the next question";

        reenter();
        game->SetupQuestion();
        EXPECT_EQ(firstClip(), c.first) << "a new visit";
    }
}

TEST_F(QuestionGameTest, GamesWithoutARepeatHideTheButtonAndRepeatNothing) {
    rebuild(4);
    RepeatAudio::currentGame = "memoryGame";
    play<FixtureGame<0>>("memoryGame");
    EXPECT_EQ(firstClip(), "audio/questions/memory-game");
    EXPECT_FALSE(stage->scene->find("RepeatBtn", true)->activeSelf());
    EXPECT_EQ(RepeatAudio::currentGame, "memoryGame") << "the memory game leaves the key alone";
    QuestionAnswerAudio::questionPart1 = nullptr;
    stage->scene->find("RepeatAudio")->getComponent<RepeatAudio>()->playAudio();
    EXPECT_EQ(firstClip(), "");
}

// Right, right, wrong, right: 5, 10, nothing, 5. Each game class keeps its own counters;
// entering the game scene again resets pop balloon's streak but not spelling's.
TEST_F(QuestionGameTest, ScoringFollowsTheStreakPerGameClass) {
    using Spelling = FixtureGame<1>;
    using Balloons = FixtureGame<2>;
    auto* spelling = play<Spelling>("spelling");
    auto* balloons = manager->addComponent<Balloons>("popBalloon");
    Balloons::resetShared();
    const auto shown = [&] { return score->getComponent<TextRenderer>()->text; };

    spelling->scoreRightAnswer();
    EXPECT_EQ(shown(), "5");
    spelling->scoreRightAnswer();
    EXPECT_EQ(shown(), "15");
    spelling->scoreWrongAnswer();
    EXPECT_EQ(shown(), "15") << "a wrong answer writes nothing";
    spelling->scoreRightAnswer();
    EXPECT_EQ(shown(), "20");
    spelling->scoreRightAnswer();
    EXPECT_EQ(Spelling::gameScore, 30);

    balloons->scoreRightAnswer();
    EXPECT_EQ(shown(), "5") << "pop balloon's own score";
    balloons->scoreRightAnswer();
    EXPECT_EQ(Balloons::multiplyScore, 3);

    reenter();
    spelling->scoreRightAnswer();
    EXPECT_EQ(Spelling::gameScore, 45) << "spelling's streak carried over (x3)";
    balloons->scoreRightAnswer();
    EXPECT_EQ(Balloons::gameScore, 20) << "pop balloon's streak started again (x1)";
}

// Every answer through the contract lands in the progress record under the question's word,
// at the first try only when no miss came since the word was asked.
TEST_F(QuestionGameTest, AnswersAreRecordedPerWordWithTheirFirstTryFlag) {
    auto* game = play<FixtureGame<0>>("spelling");  // asks "cat"
    game->scoreWrongAnswer();
    game->scoreRightAnswer();
    game->scoreRightAnswer();  // a second answer of the same question starts afresh
    game->scoreRightAnswer("dog");
    const auto& recent = ProgressRecord::data().recent;
    ASSERT_EQ(recent.size(), 4u);
    struct Want {
        const char* word;
        bool right, firstTry;
    };
    const Want want[] = {
        {"cat", false, false}, {"cat", true, false}, {"cat", true, true}, {"dog", true, true}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(recent[i].word, want[i].word) << i;
        EXPECT_EQ(recent[i].game, "spelling") << i;
        EXPECT_EQ(recent[i].right, want[i].right) << i;
        EXPECT_EQ(recent[i].firstTry, want[i].firstTry) << i;
    }
    EXPECT_EQ(ProgressRecord::stats("cat").seen, 1) << "the question asked counts as seen";
}

// The level picks the list; a level outside 0..5 keeps the list in use, and with none in
// use yet takes the first level's list rather than leave the question without words.
TEST_F(QuestionGameTest, TheWordLevelChoosesTheListAndABadLevelKeepsTheOneInUse) {
    Stores::prefs().setInt("level", 1);
    auto* game = play<FixtureGame<0>>("spelling");
    EXPECT_EQ(game->chosenLevel, std::vector<std::string>{"dog"});

    LogCapture log;
    Stores::prefs().setInt("level", 7);
    game->chooseLevel();
    EXPECT_EQ(game->chosenLevel, std::vector<std::string>{"dog"});
    EXPECT_TRUE(log.contains("word level 7 is not 0 to 6"));

    Stores::prefs().setInt("level", -1);
    GameObject* other = stage->scene->createObject("Other");
    other->setActive(false);
    auto* fresh = other->addComponent<FixtureGame<3>>("bingo");
    fresh->level1 = {"set", "on", "the", "scene"};
    other->setActive(true);
    fresh->chooseLevel();
    EXPECT_EQ(fresh->chosenLevel, (std::vector<std::string>{"set", "on", "the", "scene"}))
        << "a list set on the scene is used as it stands";
    EXPECT_EQ(fresh->level2, std::vector<std::string>{"dog"}) << "the others come from words/";
}

namespace wp {
namespace {

TEST_F(QuestionGameTest, TheFamilysWordsAreTheSeventhLevelFilledUpFromLevelOneWhenTooFew) {
    auto* game = play<ThreeWordGame>("popBalloon");
    game->level1 = {"a", "cat", "dog", "hen", "pig"};
    Stores::prefs().setInt("level", 6);
    using List = std::vector<std::string>;
    struct Case {
        List family;
        List chosen;
        bool familyFirst;  // the question's word is drawn among the family's words first
    };
    const Case cases[] = {
        {{}, {"a", "cat", "dog", "hen", "pig"}, false},            // none: the whole of level 1
        {{"ox", "me"}, {"a", "cat", "dog", "hen", "pig"}, false},  // none this game can ask
        {{"mia"}, {"mia", "cat", "dog"}, true},
        {{"mia", "ox", "zed"}, {"mia", "zed", "cat"}, true},
        {{"cat", "mia"}, {"cat", "mia", "dog"}, true},  // a word of both lists comes once
        {{"zed", "pip", "kiwi", "ox"}, {"zed", "pip", "kiwi"}, false},
    };
    for (const Case& c : cases) {
        for (const std::string& w : List(MyWords::words())) MyWords::remove(w);
        for (const std::string& w : c.family) ASSERT_EQ(MyWords::add(w), "") << w;
        game->chooseLevel();
        EXPECT_EQ(game->chosenLevel, c.chosen) << c.family.size() << " words";
        const auto rules = game->askFirst({[](int) { return true; }});
        const std::size_t family = std::min(c.chosen.size(), c.family.size());
        bool onlyFamily = true;
        for (int i = 0; i < 30; ++i) {
            const int w = WordDraw::question(game->chosenLevel, rules, "too few");
            onlyFamily = onlyFamily && w >= 0 && std::size_t(w) < family;
        }
        if (c.familyFirst) {
            EXPECT_TRUE(onlyFamily) << c.family.size() << " words";
        }
    }
    for (const std::string& w : List(MyWords::words())) MyWords::remove(w);
}

}  // namespace
}  // namespace wp

namespace {

// A game whose one piece is the right one, so a second miss shows a hint, and whose answers
// speak their verdict as the games do: pop balloon and bingo say it before they score,
// first words and spelling after.
struct AnsweredGame : FixtureGame<7> {
    using FixtureGame::FixtureGame;
    enum class Order { VerdictFirst, ScoreFirst };
    void answer(bool right, Order order) {
        if (order == Order::ScoreFirst) right ? scoreRightAnswer() : scoreWrongAnswer();
        if (right)
            QuestionAnswerAudio::playPositiveAudio();
        else
            QuestionAnswerAudio::playNegativeAudio();
        if (order == Order::VerdictFirst) right ? scoreRightAnswer() : scoreWrongAnswer();
    }
    std::vector<GameObject*> rightPieces() override { return {piece.get()}; }
};

}  // namespace

// The question said again (the repeat button, the nudge of an idle child, a hint after two
// misses) and answered before its word: the praise or encouragement plays whole and the old
// word never follows it. Pop balloon's question again is "pop-balloon-with-the-word" (1.5 s)
// then "cat" (0.5 s); praise and encouragement last 0.25 s on this stage.
TEST_F(QuestionGameTest, AnAnswerInTheMiddleOfTheQuestionSaidAgainIsHeardWholeAndLast) {
    using Order = AnsweredGame::Order;
    const std::string again = "audio/questions/pop-balloon-with-the-word";
    const std::string cat = "audio/dolch/cat";
    enum class Way { RepeatButton, Nudge, Hint };
    struct Case {
        const char* name;
        Way way;
        bool right;
        Order order;
        // After the answer, clips by the offset they start at (a prefix for the verdict).
        std::vector<test::Spoken> after;
    };
    const std::string praise = "audio/positive/", encouragement = "audio/negative/";
    const std::vector<test::Spoken> praiseOnly = {{0, praise}};
    const std::vector<test::Spoken> encouragementOnly = {{0, encouragement}};
    // A third miss: the lasting hint says the question again, after the encouragement.
    const std::vector<test::Spoken> thirdMiss = {{0, encouragement}, {0.25, again}, {1.75, cat}};
    const Case cases[] = {
        {"repeat, right, verdict first", Way::RepeatButton, true, Order::VerdictFirst, praiseOnly},
        {"repeat, right, score first", Way::RepeatButton, true, Order::ScoreFirst, praiseOnly},
        {"repeat, wrong, verdict first", Way::RepeatButton, false, Order::VerdictFirst,
         encouragementOnly},
        {"repeat, wrong, score first", Way::RepeatButton, false, Order::ScoreFirst,
         encouragementOnly},
        {"nudge, right", Way::Nudge, true, Order::VerdictFirst, praiseOnly},
        {"nudge, wrong", Way::Nudge, false, Order::ScoreFirst, encouragementOnly},
        {"hint, right, verdict first", Way::Hint, true, Order::VerdictFirst, praiseOnly},
        {"hint, right, score first", Way::Hint, true, Order::ScoreFirst, praiseOnly},
        {"hint, wrong, verdict first", Way::Hint, false, Order::VerdictFirst, thirdMiss},
        {"hint, wrong, score first", Way::Hint, false, Order::ScoreFirst, thirdMiss},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rebuild(1);
        auto* game = play<AnsweredGame>("popBalloon");
        manager->addComponent<IdleNudge>();
        advance(5);  // the first question has been said
        std::vector<test::Spoken>& spoken = stage->spoken;
        spoken.clear();
        double asked = now();
        switch (c.way) {
            case Way::RepeatButton:
                stage->scene->find("RepeatAudio")->getComponent<RepeatAudio>()->playAudio();
                break;
            case Way::Nudge:
                while (spoken.empty()) advance(kFrame);
                asked = now();
                break;
            case Way::Hint:
                game->answer(false, c.order);
                advance(1);
                game->answer(false, c.order);
                asked = now();
                while (spoken.empty() || spoken.back().clip != again) advance(kFrame);
                // The encouragement of the second miss was heard whole before the hint spoke.
                ASSERT_GE(spoken.size(), 3u);
                EXPECT_EQ(spoken[spoken.size() - 2].clip.rfind(encouragement, 0), 0u);
                EXPECT_NEAR(spoken.back().t, asked + 0.25, kTimeTolerance);
                asked = now();
                break;
        }
        ASSERT_FALSE(spoken.empty());
        EXPECT_EQ(spoken.back().clip, again);
        EXPECT_NEAR(spoken.back().t, asked, kTimeTolerance) << "the question said again";

        advance(0.5);  // 0.5 s into "pop-balloon-with-the-word", a second before "cat"
        spoken.clear();
        const double answered = now();
        game->answer(c.right, c.order);
        advance(3);
        ASSERT_EQ(spoken.size(), c.after.size());
        for (std::size_t i = 0; i < spoken.size(); ++i) {
            EXPECT_EQ(spoken[i].clip.rfind(c.after[i].clip, 0), 0u) << spoken[i].clip;
            EXPECT_NEAR(spoken[i].t - answered, c.after[i].t, kTimeTolerance) << spoken[i].clip;
        }
    }
}
