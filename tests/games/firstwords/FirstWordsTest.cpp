#include "games/firstwords/FirstWords.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/MainAppManager.h"
#include "app/SettingKeys.h"
#include "cycle/AudioFx.h"
#include "cycle/GameDecider.h"
#include "cycle/RepeatAudio.h"
#include "cycle/WordList.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/platform/LocalClock.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/store/Stores.h"
#include "support/GameStage.h"

using namespace wp;

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr double kNear = 1e-6;
constexpr float kPlace = 1e-5f;
const std::vector<std::string> kWords = {"cat", "dog", "sun", "big", "red",
                                         "run", "hop", "top", "fun", "yes"};
const std::string kInstructions = "audio/questions/first-words-instructions";
const std::string kFind = "audio/questions/find-the-word";
const std::string kMunch = "audio/fx/eating";
// The slots of the five pieces, and the depth of a piece sent back.
constexpr Vec2 kSlots[] = {
    {4.0f, 3.5f}, {6.24f, 3.5f}, {4.0f, 2.6f}, {6.24f, 2.6f}, {5.12f, 1.68f}};
constexpr float kBackZ = -1.5f;

// A hand-built game scene for first words on the game stage: the named objects it finds,
// the effects channel, the pet, and the stage's log of every message, clip and log line.
struct FirstWordsTest : ::testing::Test {
    test::GameStage stage;
    std::vector<test::Event>& events = stage.events;
    Scene* scene = nullptr;
    FirstWords* game = nullptr;
    GameObject* closedPet = nullptr;
    GameObject* score = nullptr;

    void SetUp() override {
        for (const char* prefab : {"FirstWordsPiece", "StarsYellow(Mobile)"})
            stage.copyGameContent(std::string("prefabs/") + prefab + ".json");
        // The loader keeps what it read, so every list is written before the first question:
        // level 2 has only three words, level 3 a word too wide for a piece, level 4 none.
        writeList(1, kWords);
        writeList(2, {"cat", "dog", "sun"});
        std::vector<std::string> wide = kWords;
        wide.push_back("wonderfully");
        writeList(3, wide);
        writeList(4, {});
        writeList(5, kWords);
        writeList(6, kWords);
        for (auto& w : wide) stage.writeClip("audio/dolch/" + w, 0.5);
        stage.writeClip(kMunch, 0.25);
        stage.logIntoEvents();
        test::GameStage::fixClock();
        FirstWords::resetShared();
    }

    void writeList(int level, const std::vector<std::string>& words) {
        stage.writeWordList("firstWords", level, words);
    }

    // A fresh game scene (a new visit); the first question is asked at its first frame.
    void build() {
        game = nullptr;
        stage.newScene();
        scene = stage.scene;
        game = stage.buildGame<FirstWords>(
            {.gameNumber = 2,
             .channels = {"AudioFx"},
             .btnText = true,
             .btnTextSize = 8,
             .pet = Vec3{8.75f, 2.45f, -1},
             .petPicture = "pictures/pets/coda"},
            [](FirstWords& g) {
                g.spriteList = {"pictures/firstwords/board", "pictures/firstwords/bone",
                                "pictures/firstwords/fish",  "",
                                "pictures/pets/coda-open",   "pictures/pets/luna-open",
                                "pictures/pets/patch-open",  "pictures/pets/rusty-open"};
                g.objects = "prefabs/FirstWordsPiece";
            });
        score = stage.score;
        closedPet = stage.pet;
    }
    // A visit whose first question has been spoken to its end.
    void play() {
        build();
        stage.advance(4);
        events.clear();
    }

    double now() { return stage.now(); }
    GameObject* piece(int i) { return game->buttons[i].get(); }
    std::string wordOn(int i) { return game->myTextMesh[i]->text; }
    int wrongPiece() {
        for (int i = 0; i < FirstWords::kPieces; ++i)
            if (i != game->positionOfAnswer) return i;
        return -1;
    }
    Vec2 mouth() { return game->pet->position().xy(); }
    bool mouthOpen() { return game->pet->getComponent<SpriteRenderer>()->visible; }
    bool petShown() { return closedPet->getComponent<SpriteRenderer>()->visible; }
    // Picked up at its middle, carried to `at` and let go there.
    void dropAt(int i, Vec2 at) {
        stage.press(piece(i)->position().xy());
        stage.moveFinger(at);
        stage.lift();
    }
    std::string scoreShown() { return stage.scoreShown(); }
    std::vector<std::string> messages() const { return stage.messageTypes(); }
    std::vector<std::string> clips() const { return stage.heard(); }
    const test::Event* first(const std::string& what) const { return stage.first(what); }
    int count(const std::string& what) const { return stage.count(what); }
    int piecesNamed(const std::string& prefix) { return stage.piecesNamed(prefix); }
    bool logged(const std::string& part) const { return stage.logged(part); }
};

bool isEncouragement(const std::string& clip) {
    return clip.rfind("audio/negative/negative-", 0) == 0;
}
bool isPraise(const std::string& clip) {
    return clip.rfind("audio/positive/positive-", 0) == 0;
}

}  // namespace

// Let go 0.99 from the open mouth a word is judged; at 1.0 it only jumps back to its slot,
// with no message and no sound. The right word is told by its piece.
TEST_F(FirstWordsTest, AWordIsJudgedOnlyNearerThanOneFromTheMouth) {
    struct Case {
        float below;  // how far under the mouth it is let go
        bool right;
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {0.99f, true, {"MUNCHANSWER"}},
        {1.0f, true, {}},
        {0.99f, false, {"WRONGANSWER"}},
        {1.0f, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.below << (c.right ? " right" : " wrong"));
        play();
        const int i = c.right ? game->positionOfAnswer : wrongPiece();
        const Vec2 at{mouth().x, mouth().y - c.below};
        dropAt(i, at);
        EXPECT_EQ(messages(), c.messages);
        if (c.messages == std::vector<std::string>{"MUNCHANSWER"}) {
            EXPECT_TRUE(piece(i) == nullptr) << "eaten";
            ASSERT_EQ(clips().size(), 2u);
            EXPECT_EQ(clips()[0], kMunch);
            EXPECT_TRUE(isPraise(clips()[1])) << clips()[1];
            continue;
        }
        ASSERT_NE(piece(i), nullptr);
        EXPECT_EQ(piece(i)->position(), Vec3(kSlots[i].x, kSlots[i].y, kBackZ));
        if (c.messages.empty()) {
            EXPECT_TRUE(clips().empty());
        }
    }
}

// The wrong word on the mouth: "WRONGANSWER", the encouragement, the piece back in its slot
// at depth -1.5 and the streak over; the question goes on, and the right word then scores 5.
TEST_F(FirstWordsTest, TheWrongWordOnTheMouthEndsTheStreakAndJumpsBack) {
    play();
    FirstWords::multiplyScore = 3;
    const int wrong = wrongPiece();
    dropAt(wrong, mouth());
    EXPECT_EQ(messages(), std::vector<std::string>{"WRONGANSWER"});
    ASSERT_EQ(clips().size(), 1u);
    EXPECT_TRUE(isEncouragement(clips()[0])) << clips()[0];
    EXPECT_EQ(piece(wrong)->position(), Vec3(kSlots[wrong].x, kSlots[wrong].y, kBackZ));
    EXPECT_EQ(FirstWords::multiplyScore, 1);
    EXPECT_EQ(scoreShown(), "0") << "the score is written only on a right answer";
    EXPECT_TRUE(petShown());
    EXPECT_FALSE(mouthOpen());
    EXPECT_FALSE(game->endingUnderWay());

    dropAt(game->positionOfAnswer, mouth());
    EXPECT_EQ(scoreShown(), "5");
    EXPECT_EQ(FirstWords::multiplyScore, 2);
}

// Four plain endings, each with the next question 3 s after the word was eaten and no
// message, then the fifth word of the run (a miss came between) celebrated: the high five at
// 2, stars at 3, the next question at 6.25, and the run starts again. Only the first question
// of the visit has the instructions.
TEST_F(FirstWordsTest, FourPlainEndingsThenTheFifthWordEarnsTheHighFive) {
    play();
    const std::vector<std::string> scores = {"5", "15", "20", "30", "45"};
    for (int eaten = 0; eaten < 5; ++eaten) {
        SCOPED_TRACE(eaten);
        if (eaten == 2) dropAt(wrongPiece(), mouth());
        events.clear();
        dropAt(game->positionOfAnswer, mouth());
        const double t0 = now();  // let go
        EXPECT_EQ(scoreShown(), scores[eaten]);
        ASSERT_NE(first("MUNCHANSWER"), nullptr);
        EXPECT_NEAR(first(kMunch)->t, t0, kNear);

        if (eaten < 4) {
            EXPECT_EQ(FirstWords::countTimes, eaten + 1);
            EXPECT_EQ(FirstWords::countTimes2, eaten + 1);
            stage.advance(3 - kFrame);
            EXPECT_EQ(piecesNamed("button"), 4) << "the other words stay until the ending";
            EXPECT_EQ(count(kFind), 0);
            stage.advance(2 * kFrame);
            ASSERT_NE(first(kFind), nullptr);
            EXPECT_NEAR(first(kFind)->t, t0 + 3, kNear);
            EXPECT_NEAR(first("Destroy fired")->t, t0 + 3, kNear);
            EXPECT_EQ(messages(), std::vector<std::string>{"MUNCHANSWER"});
            EXPECT_EQ(count(kInstructions), 0);
            EXPECT_EQ(piecesNamed("button"), 5) << "the next question's";
            stage.advance(1);
            continue;
        }
        stage.advance(2 + kFrame);
        ASSERT_NE(first("highFiveDropDown"), nullptr);
        EXPECT_NEAR(first("highFiveDropDown")->t, t0 + 2, kNear);
        EXPECT_EQ(piecesNamed("button") + piecesNamed("Board") + piecesNamed("OpenMouth"), 0);
        EXPECT_FALSE(petShown());
        EXPECT_EQ(piecesNamed("StarsYellow"), 0);
        stage.advance(1);
        EXPECT_EQ(piecesNamed("StarsYellow"), 4);
        stage.advance(3.25);
        ASSERT_NE(first("HidehideHigh"), nullptr);
        EXPECT_NEAR(first("HidehideHigh")->t, t0 + 6.25, kNear);
        ASSERT_NE(first(kFind), nullptr);
        EXPECT_NEAR(first(kFind)->t, t0 + 6.25, kNear);
        EXPECT_EQ(messages(),
                  (std::vector<std::string>{"MUNCHANSWER", "highFiveDropDown", "HidehideHigh"}))
            << "no QUESTIONOVER";
        EXPECT_EQ(count(kInstructions), 0);
        EXPECT_EQ(FirstWords::countTimes, 0);
        EXPECT_TRUE(petShown());
    }
}

// The instructions come with the first question of each visit until its first plain ending;
// the repeat never has them.
TEST_F(FirstWordsTest, TheInstructionsComeOncePerVisit) {
    build();
    stage.advance(4);
    const std::string word = wordOn(game->positionOfAnswer);
    EXPECT_EQ(clips(), (std::vector<std::string>{kInstructions, kFind, "audio/dolch/" + word}));
    events.clear();
    game->playRepeatAudio();
    stage.advance(1);
    EXPECT_EQ(clips(), (std::vector<std::string>{kFind, "audio/dolch/" + word}));

    dropAt(game->positionOfAnswer, mouth());
    stage.advance(3.5);
    EXPECT_EQ(count(kInstructions), 0);

    // A new visit of the game scene starts counting again.
    build();
    stage.advance(0.1);
    EXPECT_EQ(clips().front(), kInstructions);
    EXPECT_EQ(FirstWords::countTimes2, 0);
}

// The mouth opens on the first drag event, not on the touch down, and closes when the word is
// let go; a word let go before any drag leaves the mouth closed and goes back to its slot.
TEST_F(FirstWordsTest, TheMouthIsOpenOnlyWhileAWordIsCarried) {
    play();
    const int i = wrongPiece();
    stage.press(piece(i)->position().xy());
    EXPECT_FALSE(mouthOpen());
    EXPECT_TRUE(petShown());
    EXPECT_TRUE(clips().empty()) << "a word piece says no letter";
    stage.moveFinger({5, 4.5f});
    EXPECT_TRUE(mouthOpen());
    EXPECT_FALSE(petShown());
    EXPECT_EQ(piece(i)->position(), Vec3(5, 4.5f, -(1 + 0.1f * i)))
        << "it follows the finger at its own depth";
    // Carried, it goes under the open mouth (the mouth stays in view); let go, back over.
    GameObject* mouth = game->pet.get();
    ASSERT_NE(mouth, nullptr);
    const int mouthOrder = mouth->getComponent<SpriteRenderer>()->order;
    EXPECT_LT(piece(i)->getComponent<SpriteRenderer>()->order, mouthOrder);
    EXPECT_LT(game->myTextMesh[i]->order, mouthOrder);
    stage.moveFinger({5, 4.6f});
    EXPECT_TRUE(mouthOpen());
    stage.lift();
    EXPECT_FALSE(mouthOpen());
    EXPECT_TRUE(petShown());
    EXPECT_EQ(piece(i)->position(), Vec3(kSlots[i].x, kSlots[i].y, kBackZ));
    EXPECT_EQ(piece(i)->getComponent<SpriteRenderer>()->order, mouthOrder);

    const int j = game->positionOfAnswer;
    stage.press(piece(j)->position().xy());
    stage.lift();
    EXPECT_FALSE(mouthOpen());
    EXPECT_TRUE(petShown());
    EXPECT_EQ(piece(j)->position(), Vec3(kSlots[j].x, kSlots[j].y, kBackZ));
    EXPECT_TRUE(messages().empty());
}

// Carried off the screen and let go there, a word comes back to its slot.
TEST_F(FirstWordsTest, AWordLetGoOffTheScreenComesBack) {
    play();
    const int i = game->positionOfAnswer;
    stage.press(piece(i)->position().xy());
    for (Vec2 finger : {Vec2{20, -9}, Vec2{-30, 40}}) stage.moveFinger(finger);
    stage.lift();
    EXPECT_EQ(piece(i)->position(), Vec3(kSlots[i].x, kSlots[i].y, kBackZ));
    EXPECT_TRUE(messages().empty());
}

// Each pet has its own places for the closed and the open mouth, and its own piece picture
// (bones for the dogs, fish for the cats, whose words sit 0.1 to the left over the body).
// No saved pet is pet 0, and so is a saved value that is no pet, with a log line.
TEST_F(FirstWordsTest, ThePetPicturesGoWhereEachPetNeedsThem) {
    struct Case {
        std::optional<int> saved;
        Vec3 closedAt;
        float closedScale;
        std::string open;
        Vec3 openAt;
        float openScale;
        std::string piece;
        float wordLeft, wordDepth;
    };
    const std::string bone = "pictures/firstwords/bone", fish = "pictures/firstwords/fish";
    const Case cases[] = {
        {0, {5.26f, 5.87f, -1}, 0.55f, "coda", {5.11f, 5.75f, 0}, 0.92f, bone, 0, -0.1f},
        {1, {5.4f, 6.2f, -1}, 0.6f, "luna", {5.17f, 5.9f, 0}, 0.9f, fish, -0.1f, -0.2f},
        {2, {5.26f, 6.2f, -1}, 0.6f, "patch", {5.02f, 5.9f, 0}, 0.9f, fish, -0.1f, -0.2f},
        {3, {5.14f, 5.86f, -1}, 0.55f, "rusty", {4.99f, 5.78f, 0}, 0.92f, bone, 0, -0.1f},
        {std::nullopt, {5.26f, 5.87f, -1}, 0.55f, "coda", {5.11f, 5.75f, 0}, 0.92f, bone, 0, -0.1f},
        {7, {5.26f, 5.87f, -1}, 0.55f, "coda", {5.11f, 5.75f, 0}, 0.92f, bone, 0, -0.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved ? std::to_string(*c.saved) : "none");
        const std::string petKey(key::CurrentCharacter);
        if (c.saved)
            Stores::saves().saveInt(petKey, *c.saved);
        else
            Stores::saves().deleteKey(petKey);
        build();
        EXPECT_EQ(closedPet->position(), c.closedAt);
        EXPECT_EQ(closedPet->localScale(), Vec3(c.closedScale, c.closedScale, -1));
        EXPECT_TRUE(petShown());
        GameObject* open = game->pet.get();
        ASSERT_NE(open, nullptr);
        EXPECT_EQ(open->getComponent<SpriteRenderer>()->picture,
                  "pictures/pets/" + c.open + "-open");
        EXPECT_EQ(open->position(), c.openAt);
        EXPECT_EQ(open->localScale(), Vec3(c.openScale, c.openScale, 0));
        EXPECT_FALSE(mouthOpen());
        EXPECT_EQ(logged("is not 0 to 3"), c.saved == 7);
        EXPECT_EQ(game->stand->position(), Vec3(5.14f, 2.8f, 0));
        EXPECT_EQ(game->stand->localScale().xy(), Vec2(0.9f, 0.7f));
        for (int i = 0; i < FirstWords::kPieces; ++i) {
            GameObject* p = piece(i);
            EXPECT_EQ(p->name(), "button" + std::to_string(i));
            EXPECT_EQ(p->getComponent<SpriteRenderer>()->picture, c.piece);
            EXPECT_EQ(p->position(), Vec3(kSlots[i].x, kSlots[i].y, -(1 + 0.1f * i)));
            EXPECT_TRUE(p->getComponent<BoxCollider2D>()->enabled());
            const Vec3 word = game->buttonText[i]->position();
            EXPECT_NEAR(word.x, kSlots[i].x + c.wordLeft, kPlace);
            EXPECT_NEAR(word.y, kSlots[i].y + 0.05f, kPlace);
            EXPECT_NEAR(word.z, c.wordDepth - (1 + 0.1f * i), kPlace);
            EXPECT_EQ(game->buttonText[i]->parent(), p);
        }
    }
}

// Over many questions the five words differ, each avoids the previous question's words still
// standing at the places not yet refilled, and the asked word can be on any piece.
TEST_F(FirstWordsTest, TheWordDrawGivesFiveDifferentWordsAndAvoidsThePreviousOnes) {
    build();
    std::set<int> places, drawn;
    for (int q = 0; q < 200; ++q) {
        SCOPED_TRACE(q);
        const auto before = game->getWords;
        stage.advance(0.37);  // another clock seed
        game->SetupQuestion();
        const auto& now = game->getWords;
        for (int i = 0; i < FirstWords::kPieces; ++i) {
            ASSERT_GE(now[i], 0);
            ASSERT_LT(now[i], static_cast<int>(kWords.size()));
            drawn.insert(now[i]);
            for (int j = 0; j < i; ++j) EXPECT_NE(now[i], now[j]);
            for (int j = i; j < FirstWords::kPieces; ++j) EXPECT_NE(now[i], before[j]);
            EXPECT_EQ(wordOn(i), kWords[now[i]]);
        }
        places.insert(game->positionOfAnswer);
    }
    EXPECT_EQ(places, (std::set<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(drawn.size(), kWords.size()) << "the first word of the list included";
}

// A list of three words cannot give five different words: it says so and repeats words, and
// any piece showing the asked word is eaten. A list with no words asks nothing.
TEST_F(FirstWordsTest, AShortListRepeatsWordsAndAnEmptyOneAsksNothing) {
    Stores::prefs().setInt(std::string(key::Level), 1);
    build();
    EXPECT_TRUE(logged("3 words are too few for five different pieces"));
    stage.advance(4);
    events.clear();
    const std::string asked = wordOn(game->positionOfAnswer);
    int twin = -1;
    for (int i = 0; i < FirstWords::kPieces; ++i) {
        EXPECT_FALSE(wordOn(i).empty());
        if (i != game->positionOfAnswer && wordOn(i) == asked) twin = i;
    }
    if (twin >= 0) {
        dropAt(twin, mouth());
        EXPECT_EQ(messages(), std::vector<std::string>{"MUNCHANSWER"});
    }

    Stores::prefs().setInt(std::string(key::Level), 3);
    events.clear();
    build();
    stage.advance(1);
    EXPECT_TRUE(logged("no words to ask"));
    EXPECT_EQ(piecesNamed("button"), 0);
    EXPECT_TRUE(clips().empty());
}

// Five words always make five different pieces, though not always apart from the previous
// question's places: nothing to complain of in the log.
TEST_F(FirstWordsTest, FiveWordsMakeFiveDifferentPiecesWithoutATooFewLine) {
    writeList(6, {kWords.begin(), kWords.begin() + 5});
    Stores::prefs().setInt(std::string(key::Level), 5);
    build();
    for (int q = 0; q < 30; ++q) {
        stage.advance(0.37);
        game->SetupQuestion();
        const auto& w = game->getWords;
        EXPECT_EQ(std::set<int>(w.begin(), w.end()).size(), 5u) << q;
    }
    EXPECT_FALSE(logged("too few"));
}

// The widest word of a list is shrunk to the room on its piece, never cut.
TEST_F(FirstWordsTest, AWideWordIsShrunkToFitItsPiece) {
    if (!FontLibrary::instance().available()) GTEST_SKIP() << "the Andika font is not installed";
    Stores::prefs().setInt(std::string(key::Level), 2);
    build();
    bool seen = false;
    for (int q = 0; q < 40 && !seen; ++q) {
        stage.advance(0.37);
        game->SetupQuestion();
        for (int i = 0; i < FirstWords::kPieces; ++i) {
            TextRenderer* word = game->myTextMesh[i].get();
            const float width = word->bounds().size.x;
            EXPECT_LE(width, 1.45f + 1e-4f) << word->text;
            if (word->text != "wonderfully") {
                EXPECT_EQ(word->fontSize, 5.2f) << word->text;
                continue;
            }
            seen = true;
            EXPECT_LT(word->fontSize, 5.2f);
            EXPECT_GT(width, 1.45f - 1e-3f);
        }
    }
    EXPECT_TRUE(seen);
}

// Every word of the game's lists fits on its piece (1.45 wide) at a size a child still reads
// easily: no smaller than 4 (0.4 units a line, over a third of the piece's height).
TEST(FirstWordsWords, EveryWordFitsOnItsPieceAtAReadableSize) {
    if (!FontLibrary::instance().available()) GTEST_SKIP() << "the Andika font is not installed";
    std::string widest;
    float widestPx = 0;
    for (int level = 1; level <= 6; ++level) {
        const std::string list = test::GameStage::sourceFile("content/words/firstWords/level" +
                                                             std::to_string(level) + ".txt");
        for (const std::string& word : WordList::parse(list, "level" + std::to_string(level))) {
            const float px = FontLibrary::instance().measure(word, 100).x;
            if (px > widestPx) widestPx = px, widest = word;
        }
    }
    ASSERT_FALSE(widest.empty());
    // Width in units of a one-unit line, so a font size f (f / 10 units a line) is that wide
    // times f / 10.
    const float perLine = widestPx / 100;
    EXPECT_GE(std::min(5.2f, 10 * 1.45f / perLine), 4.0f) << widest;
}
