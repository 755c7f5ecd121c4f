#include "games/spelling/Spelling.h"

#include <gtest/gtest.h>

#include <cmath>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/AudioManager.h"
#include "app/MainAppManager.h"
#include "cycle/GameDecider.h"
#include "cycle/RepeatAudio.h"
#include "engine/core/Log.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/input/PointerInput.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/store/Stores.h"
#include "support/GameStage.h"

using namespace wp;

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr double kTime = 1e-6;
constexpr float kPlace = 1e-4f;
// The letters' scatter places: six for words of up to six letters, two more below them.
constexpr float kSlotX[] = {4.877f, 3.832f, 2.966f, 6.219f, 6.611f, 2.027f, 5.55f, 1.1f};
constexpr float kSlotY[] = {3.868f, 2.373f, 3.977f, 2.401f, 3.804f, 2.501f, 1.1f, 1.2f};

// Notes when the pet is told about a right answer.
struct AnswerLog : Component {
    std::vector<double> at;
    void awake() override { MessageBus::add(msg::CorrectAnswer, this, &AnswerLog::onRight); }
    void onDestroy() override { MessageBus::remove(msg::CorrectAnswer, this, &AnswerLog::onRight); }
    void onRight(std::int32_t) { at.push_back(World::current().clock().time()); }
};

// The game scene with what spelling finds by name, the real piece template, the pop and
// every letter's clip, and a word list of the test's choosing on every level.
struct SpellingTest : ::testing::Test {
    std::optional<test::GameStage> stage;
    GameObject* manager = nullptr;
    GameObject* pet = nullptr;
    GameObject* score = nullptr;
    Spelling* game = nullptr;
    AnswerLog* answers = nullptr;
    Camera* camera = nullptr;

    void TearDown() override { PointerInput::instance().reset(); }

    // The scene's first frame: the decider asks for the first word.
    Spelling* play(const std::string& words) {
        stage.emplace();
        auto& content = stage->content;
        for (const char* prefab :
             {"prefabs/SpellingPiece.json", "prefabs/Confetti2DBlastBlue(Mobile).json",
              "prefabs/StarsYellow(Mobile).json"})
            stage->copyGameContent(prefab);
        for (int level = 1; level <= 6; ++level)
            content.write("words/spelling/level" + std::to_string(level) + ".txt", words);
        for (char c = 'a'; c <= 'z'; ++c) stage->writeClip(std::string("audio/letters/") + c, 0.25);
        stage->writeClip("audio/fx/popbutton", 0.25);
        for (const char* w : {"see", "bed", "yellow", "because", "together", "b?d"})
            stage->writeClip(std::string("audio/dolch/") + w, 0.5);
        content.writePng("pictures/letters/box.png", 260, 260);
        for (char c = 'a'; c <= 'z'; ++c)
            content.writePng(std::string("pictures/letters/") + c + ".png", 260, 260);

        Scene* s = stage->scene;
        GameObject* cam = s->createObject("Main Camera");
        cam->setLocalPosition({5.12f, 3.84f, 0});
        camera = cam->addComponent<Camera>();
        camera->setScreenSize(1280, 720);
        stage->addParts({.gameNumber = 5,
                         .channels = {"AudioManager"},
                         .plain = {"Background", "Background2", "RepeatBtn"},
                         .pet = Vec3{9.4f, 2.0f, -1}});
        score = stage->score;
        pet = stage->pet;
        answers = s->createObject("Answers")->addComponent<AnswerLog>();

        Spelling::resetShared();
        game = stage->startGame<Spelling>();
        manager = stage->manager;
        return game;
    }

    void advance(double s) { stage->world->advance(s); }
    // Lets the first question's instructions and word finish speaking.
    void settle() { advance(6); }
    double now() { return stage->now(); }
    GameObject* letter(int k) { return game->letters.at(k).get(); }
    GameObject* box(int i) { return game->placeHolder.at(i).get(); }
    // Lets letter k go at a point, as the drag handler does.
    void dropAt(int k, Vec2 at) {
        letter(k)->setPosition({at.x, at.y, letter(k)->position().z});
        game->checkPosition(k);
    }
    // The letter piece that carries `c`, skipping the ones given.
    int pieceOf(char c, std::set<int> skip = {}) {
        for (int k = 0; k < game->numWords; ++k)
            if (game->charArray[k] == c && !skip.count(k)) return k;
        return -1;
    }
    bool touchable(int k) { return letter(k)->getComponent<BoxCollider2D>()->enabled(); }
    // Whether a letter other than k covers the point (letters of short words are 1.04 wide).
    bool coveredByAnother(int k, Vec2 at) {
        for (int o = 0; o < game->numWords; ++o) {
            if (o == k) continue;
            const Vec2 p = letter(o)->position().xy();
            if (std::abs(p.x - at.x) < 1.04f && std::abs(p.y - at.y) < 1.04f) return true;
        }
        return false;
    }
    std::string picture(GameObject* obj) { return obj->getComponent<SpriteRenderer>()->picture; }
    // The clips spoken since `from`, with their times relative to it.
    std::vector<test::Spoken> spokenSince(double from) {
        std::vector<test::Spoken> out;
        for (auto& s : stage->spoken)
            if (s.t >= from - kTime) out.push_back({s.t - from, s.clip});
        return out;
    }
};

}  // namespace

// The whole road of a three-letter word: boxes, scattered letters, the drops, then the hops
// at 3, 4 and 5 s, the word at 6 s, praise and the pet at 8 s, the high five at 10.5 s and
// the next word at 15 s.
TEST_F(SpellingTest, AThreeLetterWordFromItsBoxesToTheNextWord) {
    play("bed\n");
    ASSERT_EQ(game->numWords, 3);
    EXPECT_EQ(QuestionAnswerAudio::questionPart1->path, "audio/questions/spelling");
    const float boxX[] = {3.85f, 5.12f, 6.39f};
    std::set<int> slots;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(box(i)->position(), Vec3(boxX[i], 5.65f, -1));
        EXPECT_EQ(box(i)->localScale(), Vec3(0.9f, 0.9f, 0));
        EXPECT_EQ(picture(box(i)), "pictures/letters/box");
        const int slot = game->randomPosition[i];
        ASSERT_GE(slot, 0);
        ASSERT_LT(slot, 6) << "short words keep to the first six places";
        slots.insert(slot);
        EXPECT_EQ(letter(i)->position(), Vec3(kSlotX[slot], kSlotY[slot], -1.5f));
        EXPECT_EQ(letter(i)->localScale(), Vec3(0.8f, 0.8f, 0));
        auto* drag = letter(i)->getComponent<DragScript>();
        EXPECT_EQ(drag->spriteNum, i);
        EXPECT_EQ(drag->currentGame, "spelling");
    }
    EXPECT_EQ(slots.size(), 3u) << "each letter has a place of its own";
    EXPECT_EQ(picture(letter(1)), "pictures/letters/e");
    EXPECT_EQ(letter(2)->getComponent<DragScript>()->letter, "d");
    EXPECT_EQ(game->randomPosition[3], -1);

    Spelling::multiplyScore = 2;
    for (int k : {2, 0}) dropAt(k, box(k)->position().xy());
    EXPECT_TRUE(answers->at.empty());
    settle();
    const double t0 = now();
    dropAt(1, box(1)->position().xy() + Vec2{0.3f, -0.4f});
    EXPECT_EQ(score->getComponent<TextRenderer>()->text, "10") << "5 times the streak of 2";
    EXPECT_EQ(Spelling::multiplyScore, 3);

    advance(3.5);  // halfway through the first hop
    EXPECT_NEAR(letter(0)->position().y, 5.65f + 0.5f, 1e-3);
    EXPECT_NEAR(letter(1)->position().y, 5.65f, kPlace);
    advance(0.5);
    EXPECT_NEAR(letter(0)->position().y, 5.65f, kPlace) << "down again";
    advance(4 + kFrame);  // t0 + 8: praise, the fly-away starts, the pet hears of it
    ASSERT_EQ(answers->at.size(), 1u);
    EXPECT_NEAR(answers->at[0] - t0, 8, kTime);
    advance(1);
    EXPECT_NEAR(letter(2)->position().x, 9.5f, 1e-2);
    EXPECT_NEAR(letter(2)->position().y, 2.1f, 1e-2);
    EXPECT_TRUE(stage->messages->posted.empty());

    advance(7);
    const std::vector<test::Spoken> timeline = spokenSince(t0);
    std::vector<test::Spoken> expected = {{0, "audio/fx/popbutton"}, {3, "audio/letters/b"},
                                          {4, "audio/letters/e"},    {5, "audio/letters/d"},
                                          {6, "audio/dolch/bed"},    {8, "praise"},
                                          {15, "audio/dolch/bed"}};
    ASSERT_GE(timeline.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].clip);
        EXPECT_NEAR(timeline[i].t, expected[i].t, kTime);
        if (expected[i].clip == "praise")
            EXPECT_EQ(timeline[i].clip.rfind("audio/positive/positive-", 0), 0u);
        else
            EXPECT_EQ(timeline[i].clip, expected[i].clip);
    }
    const auto& posted = stage->messages->posted;
    ASSERT_EQ(stage->messages->types(),
              (std::vector<std::string>{"highFiveDropDown", "HidehideHigh", "QUESTIONOVER"}));
    EXPECT_NEAR(posted[0].t - t0, 10.5, kTime);
    EXPECT_NEAR(posted[1].t - t0, 15, kTime);
    EXPECT_NEAR(posted[2].t - t0, 15, kTime);
    EXPECT_EQ(game->numWords, 3) << "the next word is set up at once";
    EXPECT_EQ(game->correctLetter, 0);
    EXPECT_EQ(QuestionAnswerAudio::questionPart1->path, "audio/dolch/bed") << "no instructions";
}

// Words the rows cannot hold are never asked; a list with none of them asks nothing and
// says why instead of drawing for ever.
TEST_F(SpellingTest, OnlyWordsOfThreeToEightLettersAreAsked) {
    play("at\nbed\ngo\na\ncaterpillar\nno\n");
    for (int i = 0; i < 40; ++i) {
        game->SetupQuestion();
        ASSERT_EQ(game->charArray, "bed");
        ASSERT_EQ(game->placeHolder.size(), 3u) << "the old pieces went";
    }
    LogCapture log;
    game->level1 = {"at", "go", "caterpillar"};
    game->SetupQuestion();
    EXPECT_TRUE(log.contains("no word of 3 to 8 letters"));
    EXPECT_TRUE(game->letters.empty());
}

// Within 1.0 of a box is on it. Right box: the letter snaps in and can no longer be touched;
// wrong box: back down to its own place's x at height 3.33 and the streak starts again;
// 1.0 or more from every box: it stays where it was let go.
TEST_F(SpellingTest, ADropIsJudgedByItsDistanceToEachBox) {
    struct Case {
        const char* what;
        int box;      // the box it is let go near (0 is the b's, 1 the e's)
        Vec2 offset;  // from that box
        bool snaps, sentBack;
    };
    const Case cases[] = {
        {"0.99 from its box", 1, {0, -0.99f}, true, false},
        {"0.99 across from its box", 1, {0.3f, 0.94f}, true, false},
        {"1.0 from every box", 1, {0, -1.0f}, false, false},
        {"0.99 from another box", 0, {0, -0.99f}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        play("bed\n");
        const int e = pieceOf('e');
        Spelling::multiplyScore = 4;
        const Vec2 at = box(c.box)->position().xy() + c.offset;
        dropAt(e, at);
        const float slotX = kSlotX[game->randomPosition[e]];
        if (c.snaps) {
            EXPECT_EQ(letter(e)->position(), Vec3(5.12f, 5.65f, -2));
            EXPECT_FALSE(touchable(e));
            EXPECT_EQ(game->correctLetter, 1);
            EXPECT_EQ(game->referenceNum[1], e);
        } else if (c.sentBack) {
            // Below its own place, unless another letter lies there (see the free-place
            // test).
            if (coveredByAnother(e, {slotX, 3.33f})) {
                EXPECT_FALSE(coveredByAnother(e, letter(e)->position().xy()));
            } else {
                EXPECT_EQ(letter(e)->position(), Vec3(slotX, 3.33f, -2));
            }
            EXPECT_TRUE(touchable(e));
        } else {
            EXPECT_EQ(letter(e)->position(), Vec3(at.x, at.y, -1.5f));
        }
        EXPECT_EQ(Spelling::multiplyScore, c.sentBack ? 1 : 4);
        EXPECT_NEAR(game->disTance[c.box], c.offset.length(), 1e-5);
    }
}

// A wrong drop is a miss as in every game: encouragement and the pet's "no" (once, however
// many boxes turned it away). It goes back below its own place, or, where another letter
// lies there, to a place no letter covers.
TEST_F(SpellingTest, AWrongDropIsEncouragedAndGoesBackToAFreePlace) {
    play("bed\n");
    settle();
    const int b = pieceOf('b'), e = pieceOf('e'), d = pieceOf('d');
    // The other two out of the way of the e's place.
    letter(b)->setPosition({9, 1, -1.5f});
    letter(d)->setPosition({9, 2.3f, -1.5f});
    const double t0 = now();
    dropAt(e, box(0)->position().xy());
    EXPECT_EQ(stage->count(std::string(msg::WrongAnswer)), 1);
    int encouraged = 0;
    for (auto& spoken : spokenSince(t0)) encouraged += spoken.clip.rfind("audio/negative/", 0) == 0;
    EXPECT_EQ(encouraged, 1);
    const Vec3 below{kSlotX[game->randomPosition[e]], 3.33f, -2};
    EXPECT_EQ(letter(e)->position(), below);

    // Now the d lies where the e went; the b is sent back after a wrong box.
    letter(d)->setPosition({below.x, below.y, -1.5f});
    const Vec3 bBelow{kSlotX[game->randomPosition[b]], 3.33f, -2};
    letter(e)->setPosition({bBelow.x, bBelow.y, -2});
    dropAt(b, box(1)->position().xy());
    EXPECT_EQ(stage->count(std::string(msg::WrongAnswer)), 2);
    const float side = 1.3f * 0.8f;
    for (int k : {e, d}) {
        const Vec3 p = letter(b)->position(), q = letter(k)->position();
        EXPECT_FALSE(std::abs(p.x - q.x) < side && std::abs(p.y - q.y) < side)
            << "the b landed on letter " << k;
    }
}

// Either copy of a repeated letter fits either of its boxes; a box already filled takes no
// second copy (it would hide under the first and end the word with a box empty).
TEST_F(SpellingTest, ARepeatedLetterFitsEitherOfItsBoxesButNotAFilledOne) {
    for (bool crossed : {false, true}) {
        SCOPED_TRACE(crossed ? "first e into the last box" : "in order");
        play("see\n");
        settle();
        const int s = pieceOf('s'), e1 = pieceOf('e'), e2 = pieceOf('e', {e1});
        dropAt(e1, box(crossed ? 2 : 1)->position().xy());
        EXPECT_EQ(game->correctLetter, 1);

        // The copy is the right letter for that box, so it goes back without a miss: the
        // streak stays.
        Spelling::multiplyScore = 3;
        dropAt(e2, box(crossed ? 2 : 1)->position().xy());
        EXPECT_EQ(game->correctLetter, 1) << "the filled box sends the copy back";
        EXPECT_NE(letter(e2)->position().y, 5.65f);
        EXPECT_FALSE(coveredByAnother(e2, letter(e2)->position().xy()));
        EXPECT_EQ(Spelling::multiplyScore, 3);

        dropAt(e2, box(crossed ? 1 : 2)->position().xy());
        dropAt(s, box(0)->position().xy());
        EXPECT_EQ(game->correctLetter, 3);
        const double t0 = now();
        EXPECT_EQ(game->referenceNum, (std::vector<int>{s, crossed ? e2 : e1, crossed ? e1 : e2}));
        advance(6.5);
        std::vector<std::string> hops;
        for (auto& spoken : spokenSince(t0 + 2)) hops.push_back(spoken.clip);
        EXPECT_EQ(hops, (std::vector<std::string>{"audio/letters/s", "audio/letters/e",
                                                  "audio/letters/e", "audio/dolch/see"}));
    }
}

// A letter let go between two boxes is measured from where it was let go by both: the wrong
// one sends it back, the right one then takes it, and the streak was reset all the same.
TEST_F(SpellingTest, BetweenAWrongAndARightBoxTheRightOneWins) {
    play("bed\n");
    const int e = pieceOf('e');
    Spelling::multiplyScore = 3;
    dropAt(e, {(3.85f + 5.12f) / 2, 5.65f});
    EXPECT_EQ(letter(e)->position(), Vec3(5.12f, 5.65f, -2));
    EXPECT_EQ(game->correctLetter, 1);
    EXPECT_EQ(Spelling::multiplyScore, 1);
}

TEST_F(SpellingTest, ACharacterOutsideAToZShowsAndSpeaksAsA) {
    for (const auto& [l, index] : std::vector<std::pair<std::string, int>>{
             {"a", 0}, {"z", 25}, {"m", 12}, {"A", 0}, {"?", 0}, {"", 0}, {"ab", 0}, {"{", 0}})
        EXPECT_EQ(Spelling::letterReturn(l), index) << "'" << l << "'";

    // A word list file cannot hold such a word (its check drops the line), but a list set
    // on the scene can.
    play("bed\n");
    game->level1 = {"b?d"};
    game->SetupQuestion();
    settle();
    EXPECT_EQ(picture(letter(1)), "pictures/letters/a");
    EXPECT_EQ(letter(1)->getComponent<DragScript>()->letter, "a");
    for (int k = 0; k < 3; ++k) dropAt(k, box(k)->position().xy());
    const double t0 = now();
    advance(5.5);
    std::vector<std::string> hops;
    for (auto& spoken : spokenSince(t0 + 2)) hops.push_back(spoken.clip);
    EXPECT_EQ(hops,
              (std::vector<std::string>{"audio/letters/b", "audio/letters/a", "audio/letters/d"}));
}

// The instructions come with the first word after entering the game scene only; the next
// word and the repeat button speak the word alone.
TEST_F(SpellingTest, InstructionsOnlyOnTheFirstWordOfAVisit) {
    const auto chain = [] {
        std::vector<std::string> out;
        for (auto* part : {&QuestionAnswerAudio::questionPart1, &QuestionAnswerAudio::questionPart2,
                           &QuestionAnswerAudio::questionPart3})
            out.push_back(*part ? (*part)->path : "");
        return out;
    };
    const std::vector<std::string> first = {
        "audio/questions/spelling", "audio/questions/spelling-instructions", "audio/dolch/bed"};
    const std::vector<std::string> plain = {"audio/dolch/bed", "", ""};
    play("bed\n");
    EXPECT_EQ(chain(), first);
    EXPECT_EQ(RepeatAudio::currentGame, "spelling");
    stage->scene->find("RepeatAudio")->getComponent<RepeatAudio>()->playAudio();
    EXPECT_EQ(chain(), plain) << "the repeat";
    game->SetupQuestion();
    EXPECT_EQ(chain(), plain) << "the next word";

    manager->setActive(false);  // leaving the game scene and coming back
    manager->setActive(true);
    game->SetupQuestion();
    EXPECT_EQ(chain(), first);
}

// Seven- and eight-letter words: their rows and scales, and every letter on a place of its
// own that no other letter, box or button covers, at both scales the long words use.
TEST_F(SpellingTest, LongWordsHaveARowAndAPlaceForEveryLetter) {
    struct Case {
        const char* word;
        std::vector<float> boxX;
        float boxScale, letterScale;
    };
    const Case cases[] = {
        {"because", {1.72f, 2.84f, 3.98f, 5.12f, 6.26f, 7.4f, 8.54f}, 0.8f, 0.7f},
        {"together", {1.43f, 2.48f, 3.53f, 4.58f, 5.63f, 6.68f, 7.73f, 8.78f}, 0.75f, 0.65f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        play(std::string(c.word) + "\n");
        const int n = game->numWords;
        ASSERT_EQ(n, static_cast<int>(c.boxX.size()));
        std::vector<Bounds> tiles;
        std::set<int> slots;
        for (int i = 0; i < n; ++i) {
            EXPECT_EQ(box(i)->position(), Vec3(c.boxX[i], 5.65f, -1));
            EXPECT_EQ(box(i)->localScale(), Vec3(c.boxScale, c.boxScale, 0));
            EXPECT_EQ(letter(i)->localScale(), Vec3(c.letterScale, c.letterScale, 0));
            slots.insert(game->randomPosition[i]);
            tiles.push_back(letter(i)->getComponent<SpriteRenderer>()->bounds());
        }
        EXPECT_EQ(slots.size(), static_cast<size_t>(n));
        EXPECT_EQ(*slots.rbegin(), n - 1) << "the places of the seventh and eighth letters";
        for (int i = 0; i < n; ++i) {
            for (int j = i + 1; j < n; ++j) EXPECT_FALSE(tiles[i].overlaps(tiles[j])) << i << j;
            for (int b = 0; b < n; ++b)
                EXPECT_FALSE(tiles[i].overlaps(box(b)->getComponent<SpriteRenderer>()->bounds()));
        }
        // The home and repeat buttons of the game screen, 1.23 across at (1.0, 6.85) and
        // (1.0, 4.4), and the pet, 2.4 across at (8.75, 2.45).
        const Bounds others[] = {{{1.0f, 6.85f}, {1.23f, 1.23f}},
                                 {{1.0f, 4.4f}, {1.23f, 1.23f}},
                                 {{8.75f, 2.45f}, {2.4f, 2.4f}}};
        for (const Bounds& other : others) {
            for (int b = 0; b < n; ++b)
                EXPECT_FALSE(other.overlaps(box(b)->getComponent<SpriteRenderer>()->bounds()));
            for (const Bounds& t : tiles) EXPECT_FALSE(t.overlaps(other));
        }
        for (int k = 0; k < n; ++k) dropAt(k, box(k)->position().xy());
        EXPECT_EQ(game->correctLetter, n);
    }
}

// A letter carried off the screen stays where the child can see it, whole, and is judged
// there; letters in their boxes are left alone.
TEST_F(SpellingTest, ALetterCannotBeLostOffScreen) {
    play("bed\n");
    const int b = pieceOf('b');
    const Vec3 start = letter(b)->position();
    stage->press(start.xy());  // the frame of the down brings no drag
    for (Vec2 finger : {Vec2{20, -9}, Vec2{-30, 40}}) stage->moveFinger(finger);
    stage->lift();
    const Bounds tile = letter(b)->getComponent<SpriteRenderer>()->bounds();
    const float half = 1.3f * 0.8f / 2;
    EXPECT_NEAR(tile.min().x, 5.12f - camera->halfWidth(), kPlace);
    EXPECT_NEAR(tile.max().y, 3.84f + 3.84f, kPlace);
    EXPECT_EQ(letter(b)->position().z, -1.5f);
    EXPECT_TRUE(touchable(b)) << "far from every box it stays where it was let go";
    EXPECT_NEAR(letter(b)->position().x, 5.12f - camera->halfWidth() + half, kPlace);

    // The screen turns to 4:3: a letter lying at the old edge comes back into view.
    camera->setScreenSize(1024, 768);
    stage->world->step(kFrame);
    EXPECT_NEAR(letter(b)->position().x, 5.12f - camera->halfWidth() + half, kPlace);
    dropAt(pieceOf('e'), box(1)->position().xy());
    EXPECT_EQ(letter(pieceOf('e'))->position(), Vec3(5.12f, 5.65f, -2));
}
