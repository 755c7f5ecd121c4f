#include "games/bingo/Bingo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/MainAppManager.h"
#include "app/SettingKeys.h"
#include "cycle/AudioFx.h"
#include "cycle/GameDecider.h"
#include "cycle/RepeatAudio.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/platform/LocalClock.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/store/Stores.h"
#include "games/bingo/BingoTouch.h"
#include "support/GameStage.h"

using namespace wp;

namespace {

constexpr double kFrame = test::GameStage::kFrame;
constexpr double kNear = 1e-6;
constexpr double kWordClip = 0.5;
const std::string kBingoClip = "audio/questions/bingo";
const std::string kInstructions = "audio/questions/bingo-instructions";
const std::string kFind = "audio/questions/find-the-word";
const double kBingoLength = test::voiceLength(kBingoClip);
const double kInstructionsLength = test::voiceLength(kInstructions);
const double kFindLength = test::voiceLength(kFind);

std::vector<std::string> wordList(int n) {
    static const char* const words[] = {"a",    "and",  "away", "big",   "blue", "can",   "come",
                                        "down", "find", "for",  "funny", "go",   "help",  "here",
                                        "i",    "in",   "is",   "it",    "jump", "little"};
    return {words, words + n};
}

// Bingo's game scene on the game stage: the named objects it finds, the effects channel, the
// burst prefabs, and the stage's log of clips and messages, with the log lines added to it.
struct BingoTest : ::testing::Test {
    test::GameStage stage;
    std::vector<test::Event>& events = stage.events;
    Scene* scene = nullptr;
    Bingo* game = nullptr;
    GameObject* score = nullptr;
    GameObject* pet = nullptr;

    void SetUp() override {
        for (const char* prefab :
             {"Confetti2DBlastPink(Mobile)", "Confetti2DBlastBlue(Mobile)", "StarsYellow(Mobile)"})
            stage.copyGameContent(std::string("prefabs/") + prefab + ".json");
        // The loader keeps what it read, so every list is written before the first board:
        // level 2 is one word short of a board, level 3 has a word too wide for a cell.
        std::vector<std::string> wide = wordList(15);
        wide.push_back("wonderfully");
        for (int level = 1; level <= 6; ++level)
            writeList(level, level == 2 ? wordList(15) : level == 3 ? wide : wordList(20));
        for (auto& w : wordList(20)) stage.writeClip("audio/dolch/" + w, kWordClip);
        for (const char* fx : {"audio/fx/correct", "audio/fx/wrong"}) stage.writeClip(fx, 0.25);
        stage.logIntoEvents();
        test::GameStage::fixClock();
        Bingo::resetShared();
        build();
    }

    void writeList(int level, const std::vector<std::string>& words) {
        stage.writeWordList("bingo", level, words);
    }

    // A fresh game scene (a new visit); the first board is set up at its first frame.
    void build() {
        game = nullptr;
        stage.newScene();
        scene = stage.scene;
        stage.addParts({.gameNumber = 3,
                        .channels = {"AudioFx"},
                        .btnText = true,
                        .btnTextSize = 8,
                        .pet = Vec3{0, 0, 0}});
        scene->createObject("Background")->addComponent<SpriteRenderer>();
        scene->createObject("homeBtn")->setPosition({1.0f, 6.85f, 0});
        scene->createObject("RepeatBtn")->setPosition({1.0f, 4.4f, 0});
        game = stage.startGame<Bingo>([](Bingo& g) {
            g.spriteList = {"", "pictures/bingo/cell", "pictures/bingo/mark"};
        });
        score = stage.score;
        pet = stage.pet;
    }

    double now() { return stage.now(); }
    void advance(double s) { stage.advance(s); }

    GameObject* cell(int i) { return game->buttons[i].get(); }
    // A touch on the middle of cell i.
    void touch(int i) {
        ASSERT_NE(cell(i), nullptr);
        stage.tap({Bingo::PosXBox[i], Bingo::PosYBox[i]});
    }
    int called() const { return game->selectWord; }
    int unmarkedOtherThanCalled() const {
        for (int i = 0; i < Bingo::kCells; ++i)
            if (i != game->selectWord && !game->BingoCheck[i]) return i;
        return -1;
    }
    // Touches the called cell until a line is found; returns the number of right touches.
    int playToALine() {
        int right = 0;
        while (!game->EndGame && right < 16) {
            touch(called());
            ++right;
            advance(Bingo::kNextCallAfter);
        }
        return right;
    }
    // Marks the given cells through the game, the way right touches do, letting their
    // calls pass.
    void mark(std::initializer_list<int> cells) {
        for (int c : cells) game->CorrectAnswer(c);
        advance(Bingo::kNextCallAfter + kFrame);
    }

    // What the voice said: every clip but the effects channel's.
    std::vector<std::string> voice() const {
        std::vector<std::string> out;
        for (auto& e : events)
            if (e.kind == "audio" && e.what.rfind("audio/fx/", 0) != 0) out.push_back(e.what);
        return out;
    }
    const test::Event* first(const std::string& what) const { return stage.first(what); }
    int count(const std::string& what) const { return stage.count(what); }
    int rootsNamed(const std::string& name) {
        int n = 0;
        for (auto& r : scene->roots())
            if (r->name() == name && !r->isDestroyed()) ++n;
        return n;
    }
    std::string scoreShown() { return score->getComponent<TextRenderer>()->text; }
    std::string wordClip(int cellNumber) {
        return "audio/dolch/" + game->chosenLevel[game->BingoWord[cellNumber]];
    }
    bool red(int cellNumber) {
        GameObject* m = cell(cellNumber) ? cell(cellNumber)->findChild("Correct") : nullptr;
        if (!m) return false;
        const Color c = m->getComponent<SpriteRenderer>()->color;
        return c.r == 1 && c.g == 0 && c.b == 0 && c.a == 1;
    }
};

}  // namespace

// Over many boards: sixteen different words of the list, the cells and words at their
// places, and every cell called first on some board.
TEST_F(BingoTest, ANewBoardHoldsSixteenDifferentWordsAtTheirPlaces) {
    std::set<int> firstCalls;
    LogCapture log;
    for (int b = 0; b < 200; ++b) {
        SCOPED_TRACE(b);
        advance(0.37);  // another clock seed
        game->SetupQuestion();
        const auto& w = game->BingoWord;
        EXPECT_EQ(std::set<int>(w.begin(), w.end()).size(), 16u);
        firstCalls.insert(called());
        for (int i = 0; i < 16; ++i) {
            GameObject* c = cell(i);
            ASSERT_NE(c, nullptr);
            EXPECT_EQ(c->name(), "button" + std::to_string(i));
            EXPECT_NEAR(c->position().x, Bingo::PosXBox[i], kNear);
            EXPECT_NEAR(c->position().y, Bingo::PosYBox[i], kNear);
            EXPECT_NEAR(c->position().z, -0.3, kNear);
            GameObject* word = game->buttonsText[i].get();
            ASSERT_NE(word, nullptr);
            EXPECT_EQ(word->parent(), c);
            EXPECT_NEAR(word->position().z, -0.5, kNear);
            EXPECT_EQ(game->myTextMesh[i]->text, game->chosenLevel[w[i]]);
            EXPECT_EQ(c->getComponent<BingoTouch>()->TargetNumber, called());
        }
    }
    EXPECT_EQ(firstCalls.size(), 16u);
    // One log line per cell: its place and number.
    EXPECT_TRUE(log.contains("2.38 5.75 0"));
    EXPECT_TRUE(log.contains("6.73 1.49 15"));
    EXPECT_TRUE(log.contains("5.28 2.91 10"));
}

// A list too short for a board gives no board and no call, with a log line; it never
// hangs.
TEST_F(BingoTest, AListOfFewerThanSixteenWordsGivesNoBoard) {
    Stores::prefs().setInt(std::string(key::Level), 1);
    build();
    EXPECT_EQ(cell(0), nullptr);
    EXPECT_TRUE(voice().empty());
    advance(5);
    EXPECT_EQ(cell(0), nullptr);
    bool logged = false;
    for (auto& e : events) logged = logged || e.what.find("a board needs 16") != std::string::npos;
    EXPECT_TRUE(logged);
}

TEST_F(BingoTest, TheCalledCellIsMarkedAndAnyOtherIsAMiss) {
    advance(5);
    events.clear();
    const int right = called();
    touch(right);
    EXPECT_TRUE(game->BingoCheck[right]);
    EXPECT_EQ(game->buttonsText[right].get(), nullptr);  // the word gives way to the mark
    GameObject* mark = cell(right)->findChild("Correct");
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->getComponent<SpriteRenderer>()->picture, "pictures/bingo/mark");
    EXPECT_NEAR(mark->position().z, -2.5, kNear);
    EXPECT_FALSE(cell(right)->getComponent<BoxCollider2D>()->enabled());
    EXPECT_EQ(count("CORRECTANSWER"), 1);
    EXPECT_EQ(count("audio/fx/correct"), 1);
    EXPECT_EQ(scoreShown(), "5");

    // The marked cell takes no touches: not even a miss.
    events.clear();
    touch(right);
    EXPECT_EQ(count("WRONGANSWER"), 0);
    EXPECT_EQ(count("CORRECTANSWER"), 0);

    // Any other unmarked cell is a miss and leaves it unmarked.
    advance(Bingo::kNextCallAfter);
    events.clear();
    const int other = unmarkedOtherThanCalled();
    touch(other);
    EXPECT_EQ(count("WRONGANSWER"), 1);
    EXPECT_EQ(count("audio/fx/wrong"), 1);
    EXPECT_FALSE(game->BingoCheck[other]);
    EXPECT_NE(game->buttonsText[other].get(), nullptr);
    EXPECT_EQ(scoreShown(), "5");

    // Either way the next call comes 2.5 s later, among the unmarked cells.
    const double missedAt = now();
    advance(Bingo::kNextCallAfter + kFindLength + kFrame);
    const test::Event* find = first(kFind);
    ASSERT_NE(find, nullptr);
    EXPECT_NEAR(find->t - missedAt, Bingo::kNextCallAfter, kFrame + kNear);
    EXPECT_FALSE(game->BingoCheck[called()]);
    EXPECT_EQ(voice().back(), wordClip(called()));
}

// Right touches in a row score 5, 10, 15, ...; a miss starts the streak again.
TEST_F(BingoTest, FiveRightInARowGive75AndAMissStartsTheStreakAgain) {
    // Marks that never make a line: cells 0, 1, 2 of row 0 and 5, 6 of row 1 are not
    // enough for any line.
    for (int c : {0, 1, 2, 5, 6}) {
        game->selectWord = c;
        for (auto& b : game->buttons) b->getComponent<BingoTouch>()->TargetNumber = c;
        touch(c);
        advance(Bingo::kNextCallAfter);  // the next call, before which touches wait
    }
    EXPECT_EQ(scoreShown(), "75");
    EXPECT_FALSE(game->EndGame);
    game->WrongAnswer();
    game->CorrectAnswer(9);
    EXPECT_EQ(scoreShown(), "80");
}

// Four marks in a line end the board; when one mark completes two lines, the first in the
// test order is the one coloured red.
TEST_F(BingoTest, TheCompletedLineTurnsRedRowsBeforeColumns) {
    mark({1, 2, 3, 4, 8, 12});
    EXPECT_FALSE(game->EndGame);
    events.clear();
    mark({0});
    EXPECT_TRUE(game->EndGame);
    EXPECT_EQ(game->numBingo, (std::array<int, 4>{0, 1, 2, 3}));
    for (int c : {0, 1, 2, 3}) EXPECT_TRUE(red(c)) << c;
    for (int c : {4, 8, 12}) EXPECT_FALSE(red(c)) << c;
    EXPECT_EQ(count(kBingoClip), 1);
    // Every cell that is left takes no more touches.
    for (int i = 0; i < 16; ++i) EXPECT_FALSE(cell(i)->getComponent<BoxCollider2D>()->enabled());
}

TEST_F(BingoTest, FourCornersDoNotFinishTheBoardButADiagonalDoes) {
    mark({0, 3, 12, 15});
    EXPECT_FALSE(game->EndGame);
    mark({6, 9});
    EXPECT_TRUE(game->EndGame);
    EXPECT_EQ(game->numBingo, (std::array<int, 4>{3, 6, 9, 12}));
}

// Touches while the praise of a right answer plays, on the marked cell or any other, count
// for nothing; the next call comes once, 2.5 s after the right answer.
TEST_F(BingoTest, TouchesBetweenARightAnswerAndTheNextCallAreIgnored) {
    advance(5);
    const int right = called();
    touch(right);
    const double rightAt = now();
    events.clear();
    advance(0.3);
    touch(right);
    advance(0.3);
    const int other = unmarkedOtherThanCalled();
    touch(other);
    advance(0.3);
    touch(other);
    EXPECT_EQ(count("WRONGANSWER"), 0);
    EXPECT_EQ(count("CORRECTANSWER"), 0);
    EXPECT_FALSE(game->BingoCheck[other]);
    EXPECT_EQ(scoreShown(), "5");
    advance(Bingo::kNextCallAfter + 3);
    EXPECT_EQ(count(kFind), 1);
    ASSERT_NE(first(kFind), nullptr);
    EXPECT_NEAR(first(kFind)->t - rightAt, Bingo::kNextCallAfter, kFrame + kNear);
    // After the call the board takes touches again.
    events.clear();
    touch(unmarkedOtherThanCalled());
    EXPECT_EQ(count("WRONGANSWER"), 1);
}

// Three quick misses and then the winning touch: the call is put off to 2.5 s after the
// last answer, made once, and the board ends once.
TEST_F(BingoTest, QuickTouchesBeforeTheWinningOneEndTheBoardOnce) {
    mark({0, 1, 2});
    int setups = 0;
    const auto countSetups = [&] {
        setups = 0;
        for (auto& e : events)
            if (e.kind == "log" && e.what == "2.38 5.75 0") ++setups;
    };
    game->selectWord = 3;
    for (auto& b : game->buttons) b->getComponent<BingoTouch>()->TargetNumber = 3;
    events.clear();
    for (int c : {5, 9, 13}) {
        touch(c);
        advance(0.2);
    }
    touch(3);
    const double won = now();
    advance(12);
    EXPECT_EQ(count("WRONGANSWER"), 3);
    EXPECT_EQ(count(kBingoClip), 1);
    EXPECT_EQ(count("highFiveDropDown"), 1);
    EXPECT_EQ(count("HidehideHigh"), 1);
    EXPECT_EQ(count("Destroy fired"), 1);
    countSetups();
    EXPECT_EQ(setups, 1);  // one next board
    // The line was found at the one call after the win.
    EXPECT_NEAR(first(kBingoClip)->t - won, Bingo::kNextCallAfter, kFrame + kNear);
}

// The ending: "bingo" with the next call, the high five 2 s later, stars, the panel gone
// and the next board 6.25 s after the line was found; no "QUESTIONOVER".
TEST_F(BingoTest, TheEndingRunsOnItsTimeline) {
    mark({0, 5, 10});
    game->selectWord = 15;
    for (auto& b : game->buttons) b->getComponent<BingoTouch>()->TargetNumber = 15;
    events.clear();
    touch(15);
    const double won = now();
    advance(2.5 + 2 + kFrame);
    // Board cleared, pet hidden when the panel drops.
    EXPECT_EQ(cell(0), nullptr);
    EXPECT_FALSE(pet->getComponent<SpriteRenderer>()->visible);
    EXPECT_FALSE(GameObject::findIncludingInactive("Background")->activeSelf());
    EXPECT_EQ(rootsNamed("StarsYellow(Mobile)"), 0);
    advance(1);  // the stars a second after the high five
    EXPECT_EQ(rootsNamed("StarsYellow(Mobile)"), 4);
    advance(5.25);
    const auto at = [&](const std::string& what) {
        const test::Event* e = first(what);
        return e ? e->t - won : -1.0;
    };
    EXPECT_NEAR(at(kBingoClip), 2.5, kFrame + kNear);
    EXPECT_NEAR(at("highFiveDropDown"), 4.5, kFrame + kNear);
    EXPECT_NEAR(at("HidehideHigh"), 8.75, kFrame + kNear);
    EXPECT_NEAR(at("Destroy fired"), 8.75, kFrame + kNear);
    EXPECT_EQ(count("QUESTIONOVER"), 0);
    // The call chosen when the line was found is not spoken: the one find-the-word prompt
    // since the winning touch is the next board's.
    EXPECT_EQ(count(kFind), 1);
    EXPECT_GT(at(kFind), 8.7);
    EXPECT_TRUE(pet->getComponent<SpriteRenderer>()->visible);
    ASSERT_NE(cell(0), nullptr);  // the next board
    EXPECT_FALSE(game->EndGame);
}

// The first board of a visit speaks the instructions before the first call; later boards,
// and the repeat button, only the find-the-word prompt and the word.
TEST_F(BingoTest, InstructionsOnTheFirstBoardOnlyAndTheRepeatWithout) {
    advance(kBingoLength + kInstructionsLength + kFindLength + kWordClip);
    EXPECT_EQ(voice(),
              (std::vector<std::string>{kBingoClip, kInstructions, kFind, wordClip(called())}));
    EXPECT_EQ(RepeatAudio::currentGame, "bingo");
    EXPECT_NEAR(GameObject::find("RepeatBtn")->position().y, 6.85 - 1.25, kNear);

    events.clear();
    GameObject::find("RepeatAudio")->getComponent<RepeatAudio>()->playAudio();
    advance(kFindLength + kWordClip);
    EXPECT_EQ(voice(), (std::vector<std::string>{kFind, wordClip(called())}));

    events.clear();
    playToALine();
    advance(10);
    const auto v = voice();
    EXPECT_EQ(std::count(v.begin(), v.end(), kInstructions), 0);
    EXPECT_EQ(v[v.size() - 2], kFind);

    // A new visit hears them again.
    build();
    advance(kBingoLength + kInstructionsLength + kFindLength + kWordClip);
    EXPECT_EQ(voice().at(1), kInstructions);
}

// Long words are made smaller to fit their cell; short ones keep their size.
TEST_F(BingoTest, AWordTooWideForItsCellIsShrunkToFit) {
    Stores::prefs().setInt(std::string(key::Level), 2);
    build();
    for (int i = 0; i < 16; ++i) {
        TextRenderer* t = game->myTextMesh[i].get();
        ASSERT_NE(t, nullptr);
        const Bounds b = t->bounds();
        EXPECT_LE(b.size.x, 1.1f) << t->text;
        const float scale = game->buttonsText[i]->localScale().x;
        if (t->text == "wonderfully") {
            EXPECT_LT(scale, 1.0f);
        } else if (t->text == "a") {
            EXPECT_FLOAT_EQ(scale, 1.0f);
        }
    }
}
