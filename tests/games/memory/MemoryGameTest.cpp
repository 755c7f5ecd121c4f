/*
 * Plays the memory game on a test stage and checks the layout, pairs, misses, score, waits and
 * both endings of a board. SetUp clears the state kept between visits and lays a first board;
 * visit builds a new scene without clearing it, so a score can carry over. The helpers look up the
 * cards' words in the game, tap cards where they lie and leave the waiting to the test. After a
 * pair taps are ignored for 1 s and after a miss for 3 s, so a test must advance past that before
 * its next turn.
 */
#include "games/memory/MemoryGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/MainAppManager.h"
#include "app/Messages.h"
#include "app/ProgressRecord.h"
#include "app/TouchButton.h"
#include "cycle/GameDecider.h"
#include "cycle/NewTouch.h"
#include "engine/core/GameObject.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "support/GameStage.h"

using namespace wp;

namespace {

// Seven words for a board of five, so the choice of words can differ from board to board.
const std::vector<std::string> kWords = {"cat", "dog", "sun", "big", "red", "run", "hop"};

struct MemoryGameTest : ::testing::Test {
    test::GameStage stage;
    // These three point into the current scene. visit sets them again, and a pointer copied before
    // a new visit must not be used after it.
    MemoryGame* game = nullptr;
    GameObject* score = nullptr;
    GameObject* repeat = nullptr;

    void SetUp() override {
        stage.copyGameContent("prefabs/MemoryCard.json");
        const auto built = std::filesystem::path(WORDPETS_BUILD_DIR) / "content/pictures/memory";
        std::filesystem::create_directories(stage.content.root() / "pictures");
        std::filesystem::copy(built, stage.content.root() / "pictures/memory");
        // Must come before visit, which lays the board and shows the kept score.
        MemoryGame::resetShared();
        NewTouch::setTapMemory(true);
        visit(kWords);
    }

    void visit(const std::vector<std::string>& list) {
        stage.newScene();
        stage.addParts({.gameNumber = 4, .repeatAudio = false, .btnText = true});
        repeat = stage.scene->createObject("RepeatBtn");
        repeat->addComponent<SpriteRenderer>();
        game = stage.startGame<MemoryGame>([&](MemoryGame& g) {
            g.spriteList = {"pictures/memory/board",      "pictures/memory/card-back",
                            "pictures/memory/card-front", "pictures/memory/card-correct",
                            "pictures/memory/card-wrong", "pictures/memory/pairs-left",
                            "pictures/memory/attempts"};
            g.objects = "prefabs/MemoryCard";
            for (auto* level : {&g.level1, &g.level2, &g.level3, &g.level4, &g.level5, &g.level6})
                *level = list;
        });
        score = stage.score;
    }

    // listOfWords holds, for each card, an index into chosenLevel, so two cards may differ in
    // index and still show the same text.
    std::string word(int card) { return game->chosenLevel[game->listOfWords[card]]; }
    // The other card with the same word as `card`.
    int partner(int card) {
        // Gives the lowest matching card, or -1 if there is none. If a word is listed twice, four
        // cards can match and this picks just one of them.
        for (int k = 0; k < 10; ++k)
            if (k != card && word(k) == word(card)) return k;
        return -1;
    }
    int notPartner(int card) {
        for (int k = 0; k < 10; ++k)
            if (k != card && word(k) != word(card)) return k;
        return -1;
    }
    // A card that is still face down and not yet found.
    int faceDown() {
        // A face-down card has scale 1.2 and a turned one shrinks to 0, so a width above 1 tells
        // them apart. The result is the lowest such card, or -1 when none is left.
        for (int k = 0; k < 10; ++k)
            if (game->closeCard[k] && game->closeCard[k]->localScale().x > 1) return k;
        return -1;
    }
    void tapCard(int k) {
        // A failed ASSERT leaves only this helper; the calling test goes on with its next line.
        ASSERT_TRUE(game->closeCard[k]);
        const Vec3 p = game->closeCard[k]->position();
        stage.tap({p.x, p.y});
        stage.step();
    }
    void findPair() {
        // Both cards are chosen from the words on the board, so the pair is right at the first
        // try. It returns without waiting.
        const int a = faceDown();
        ASSERT_GE(a, 0);
        const int b = partner(a);
        tapCard(a);
        tapCard(b);
    }
    void miss() {
        const int a = faceDown();
        ASSERT_GE(a, 0);
        int b = -1;
        // Without a break this keeps the last card that fits. It must also be face down, since
        // tapping a found card would be no turn; with only one pair left there is no such card and
        // the assert below fails.
        for (int k = 0; k < 10; ++k)
            if (k != a && word(k) != word(a) && game->closeCard[k]->localScale().x > 1) b = k;
        ASSERT_GE(b, 0);
        tapCard(a);
        tapCard(b);
    }
    std::string shownScore() { return stage.scoreShown(); }
    bool named(const std::string& name) {
        // An object already destroyed counts as gone even if the search still returns it.
        GameObject* o = GameObject::find(name);
        return o && !o->isDestroyed();
    }
};

}  // namespace

TEST_F(MemoryGameTest, ABoardHoldsFiveDifferentWordsOnTopAndTheSameFiveBelowInAnyOrder) {
    std::set<std::vector<int>> orders;
    // Five words have 5! = 120 orders, so 3000 boards give about 25 of each. With equal chances,
    // missing even one would be very rare.
    for (int board = 0; board < 3000; ++board) {
        game->PrepareWordsList();
        std::vector<int> top(game->listOfWords.begin(), game->listOfWords.begin() + 5);
        std::vector<int> bottom(game->listOfWords.begin() + 5, game->listOfWords.end());
        ASSERT_EQ(std::set<int>(top.begin(), top.end()).size(), 5u);
        ASSERT_EQ(std::multiset<int>(top.begin(), top.end()),
                  std::multiset<int>(bottom.begin(), bottom.end()));
        std::vector<int> order;
        // Writes the bottom row as places in the top row, so that the choice of words does not
        // matter. Top {4,0,6,2,1} over bottom {0,4,6,1,2} gives {1,0,2,4,3}.
        for (int b : bottom)
            order.push_back(int(std::find(top.begin(), top.end(), b) - top.begin()));
        orders.insert(order);
        // -1 is no word's index, so nothing drawn for this board can be taken for part of the
        // next.
        game->listOfWords.fill(-1);
    }
    EXPECT_EQ(orders.size(), 120u);  // every order of the bottom row, the top's own included
}

TEST_F(MemoryGameTest, ACardsLayoutFacesAndCounters) {
    for (int k = 0; k < 10; ++k) {
        SCOPED_TRACE(k);
        const Vec3 p = game->closeCard[k]->position();
        // Cards 0 to 4 form the top row and 5 to 9 the bottom one: card 7 is in column 7 % 5 = 2,
        // at x 4.2 and y 3.1.
        EXPECT_FLOAT_EQ(p.x, (std::vector<float>{0.8f, 2.5f, 4.2f, 5.9f, 7.6f})[k % 5]);
        EXPECT_FLOAT_EQ(p.y, k < 5 ? 5.07f : 3.1f);
        EXPECT_FLOAT_EQ(game->closeCard[k]->localScale().x, 1.2f);
        // The front starts with no width and stays unseen until its card is turned.
        EXPECT_FLOAT_EQ(game->emptyCard[k]->localScale().x, 0);
        EXPECT_EQ(game->myText[k]->text, word(k));
    }
    EXPECT_EQ(game->pairsLeftTmp->text, "5");
    EXPECT_EQ(game->attemptsTmp->text, "5");
    EXPECT_FALSE(repeat->activeSelf());
    // The board frames the ten cards as drawn: the cards' outer edges lie 0.22 inside it.
    const Bounds board = game->bg->getComponent<SpriteRenderer>()->bounds();
    // A drawn card reaches 0.78 to each side of its centre and 0.9 up and down. The left edge is
    // therefore 0.8 - 0.78 - 0.22 = -0.2.
    EXPECT_NEAR(board.min().x, 0.8f - 0.78f - 0.22f, 0.01f);
    EXPECT_NEAR(board.max().x, 7.6f + 0.78f + 0.22f, 0.01f);
    EXPECT_NEAR(board.max().y, 5.07f + 0.9f + 0.22f, 0.01f);
    EXPECT_NEAR(board.min().y, 3.1f - 0.9f - 0.22f, 0.01f);
    // The counters' numbers can be read: at least 40 px tall at 720p (93.75 px a unit).
    for (TextRenderer* counter : {game->pairsLeftTmp.get(), game->attemptsTmp.get()})
        EXPECT_GE(counter->fontSize * 0.1f * 0.7f * 93.75f, 40) << counter->text;
}

TEST_F(MemoryGameTest, TwoCardsWithTheSameTextAreAPairWhateverTheirEntries) {
    visit({"cat", "cat", "dog", "sun", "big"});  // five entries: all on the board
    std::vector<int> cats;
    for (int k = 0; k < 10; ++k)
        if (word(k) == "cat") cats.push_back(k);
    // "cat" is listed twice and each entry lies on two cards, which makes four.
    ASSERT_EQ(cats.size(), 4u);
    int a = cats[0], b = -1;
    // Picks a card with the same text but another index, so the pair counts only if the game
    // compares texts.
    for (int k : cats)
        if (game->listOfWords[k] != game->listOfWords[a]) b = k;
    tapCard(a);
    tapCard(b);
    EXPECT_EQ(stage.count(std::string(msg::CorrectAnswer)), 1);
    EXPECT_EQ(game->pairsNum, 4);
}

TEST_F(MemoryGameTest, PairsInARowScoreFiveTimesTheStreakAndAMissStartsItAgain) {
    for (int pair = 0; pair < 5; ++pair) {
        findPair();
        stage.advance(1.1);  // taps come back 1 s after a pair
    }
    // The five pairs bring 5 + 10 + 15 + 20 + 25 = 75.
    EXPECT_EQ(shownScore(), "75");

    // The next board comes 7 s after the last pair; with the 1.1 s from the loop, 8.1 s have
    // passed.
    stage.advance(7);  // the next board
    findPair();
    stage.advance(1.1);
    miss();
    stage.advance(3.1);
    findPair();
    EXPECT_EQ(shownScore(), "110");  // 75, the streak going on across boards (30), 5 after the miss
}

// Coming back to the game, the score kept from the last visit is shown on the first frame,
// before any pair is found.
TEST_F(MemoryGameTest, TheKeptScoreShowsFromTheFirstFrameOfAVisit) {
    findPair();
    stage.advance(1.1);
    findPair();
    ASSERT_EQ(shownScore(), "15");
    // visit does not reset the shared state, so the 5 + 10 points have to survive the change of
    // scene.
    visit(kWords);
    EXPECT_EQ(shownScore(), "15");
}

// A pair found is the child's answer for its word; a miss turns two different words, so it is
// no word's miss, but the pair after it is no longer found at the first try.
TEST_F(MemoryGameTest, PairsAreRecordedUnderTheirWordAndAMissTakesAwayTheFirstTry) {
    findPair();
    stage.advance(1.1);
    miss();
    stage.advance(3.1);
    findPair();
    const auto& recent = ProgressRecord::data().recent;
    // Two pairs and one miss were played, so a count of two shows that the miss left no answer of
    // its own.
    ASSERT_EQ(recent.size(), 2u);
    for (const auto& a : recent) {
        EXPECT_TRUE(a.right);
        EXPECT_EQ(a.game, "memoryGame");
        EXPECT_NE(std::find(game->chosenLevel.begin(), game->chosenLevel.end(), a.word),
                  game->chosenLevel.end())
            << a.word;
    }
    EXPECT_NE(recent[0].word, recent[1].word);
    EXPECT_TRUE(recent[0].firstTry);
    EXPECT_FALSE(recent[1].firstTry);
}

TEST_F(MemoryGameTest, TapsWaitOneSecondAfterAPairAndThreeAfterAMissAndTheSameCardIsNoTurn) {
    const int a = faceDown();
    tapCard(a);
    // A second tap on the turned card must not count as the second half of a turn, or it would
    // match itself.
    tapCard(a);  // the card already turned
    EXPECT_EQ(
        stage.count(std::string(msg::CorrectAnswer)) + stage.count(std::string(msg::WrongAnswer)),
        0);
    tapCard(partner(a));
    EXPECT_EQ(stage.count(std::string(msg::CorrectAnswer)), 1);

    const int c = faceDown();
    stage.advance(0.9);
    tapCard(c);  // within the second after the pair: nothing
    stage.advance(0.2);
    // By now the 1 s wait is over and the card still has its full width: the early tap was
    // dropped, not kept for later.
    EXPECT_FLOAT_EQ(game->closeCard[c]->localScale().x, 1.2f);

    miss();
    EXPECT_EQ(game->attemptsNum, 4);
    const int d = faceDown();
    stage.advance(2.8);
    tapCard(d);  // within 3 s of the miss
    stage.advance(0.3);
    // The same holds after a miss: 2.8 + 0.3 s is past the 3 s wait, and the tap made within it
    // has had no effect.
    EXPECT_FLOAT_EQ(game->closeCard[d]->localScale().x, 1.2f);
    tapCard(d);  // now it turns
    stage.advance(1.1);
    EXPECT_NEAR(game->closeCard[d]->localScale().x, 0, 1e-3);
}

TEST_F(MemoryGameTest, TheFifthMissShowsGameOverAndOnlyPlayAgainLeadsOn) {
    for (int m = 0; m < 5; ++m) {
        miss();
        // No wait after the fifth miss, so that the time taken next is the moment the board was
        // lost.
        if (m < 4) stage.advance(3.1);
    }
    EXPECT_EQ(game->attemptsTmp->text, "0");
    const double lostAt = stage.now();
    stage.advance(1);
    const int before =
        stage.count(std::string(msg::CorrectAnswer)) + stage.count(std::string(msg::WrongAnswer));
    tapCard(faceDown());  // in the wait before "Game Over": nothing
    EXPECT_EQ(
        stage.count(std::string(msg::CorrectAnswer)) + stage.count(std::string(msg::WrongAnswer)),
        before);
    EXPECT_FALSE(named("GameOverText"));
    // Advances to 3.05 s after the last miss, however many frames the tap in between has used.
    stage.advance(lostAt + 3 + 0.05 - stage.now());
    ASSERT_TRUE(named("GameOverText"));
    EXPECT_EQ(game->gameOverTmp->text, "Game Over");
    EXPECT_EQ(game->playAgainTmp->text, "Play Again");
    EXPECT_FALSE(named("CloseCard0"));
    // The board closes with an encouragement, and "Play Again" is a button like the others,
    // both centred on the board.
    int encouraged = 0;
    // Each comparison adds 0 or 1. The time bound leaves out the encouragements spoken at the
    // misses themselves.
    for (const auto& e : stage.events)
        encouraged +=
            e.kind == "audio" && e.what.rfind("audio/negative/", 0) == 0 && e.t > lostAt + 2.9;
    EXPECT_EQ(encouraged, 1);
    GameObject* button = GameObject::find("PlayAgainBtn");
    ASSERT_NE(button, nullptr);
    EXPECT_NE(button->getComponent<TouchButton>(), nullptr);
    EXPECT_NEAR(button->position().x, game->bg->position().x, 1e-4);
    EXPECT_NEAR(game->gameOverText->position().x, game->bg->position().x, 1e-4);
    stage.advance(20);  // it waits
    EXPECT_TRUE(named("PlayAgainText"));

    const Vec3 at = game->playAgainText->position();
    stage.tap({at.x, at.y});
    stage.step();
    EXPECT_TRUE(named("CloseCard0"));  // the next board
    EXPECT_EQ(game->attemptsNum, 5);
    EXPECT_TRUE(repeat->activeSelf() == false);
    // A lost board leads to the next one without the high five or the message that ends a
    // question.
    EXPECT_EQ(stage.count(std::string(msg::HighFiveDropDown)), 0);
    EXPECT_EQ(stage.count(std::string(msg::HideHighFive)), 0);
    EXPECT_EQ(stage.count(std::string(msg::QuestionOver)), 0);
    // The new board takes taps.
    findPair();
    EXPECT_EQ(game->pairsNum, 4);
}

TEST_F(MemoryGameTest, AWonBoardEndsWithTheHighFiveAtThreeAndTheNextBoardAtSeven) {
    for (int pair = 0; pair < 4; ++pair) {
        findPair();
        stage.advance(1.1);
    }
    // The fifth pair stands outside the loop so that the time is read right at the win, before a
    // wait.
    findPair();
    const double won = stage.now();
    EXPECT_EQ(game->pairsLeftTmp->text, "0");
    stage.advance(8);
    const auto* drop = stage.first(std::string(msg::HighFiveDropDown));
    const auto* hide = stage.first(std::string(msg::HideHighFive));
    const auto* over = stage.first(std::string(msg::QuestionOver));
    // Asserted before use, because a message that was never sent gives a null pointer.
    ASSERT_TRUE(drop && hide && over);
    EXPECT_NEAR(drop->t - won, 3, 0.05);
    EXPECT_NEAR(hide->t - won, 7, 0.05);
    EXPECT_NEAR(over->t - won, 7, 0.05);
    EXPECT_EQ(stage.count(std::string(msg::CorrectAnswer)), 5);
    // Praise 1 s after the last pair, the new board's question at 7 s.
    int questions = 0;
    // One question belongs to the first board and one to the next, so two in all.
    for (auto& s : stage.spoken)
        if (s.clip == "audio/questions/memory-game") ++questions;
    EXPECT_EQ(questions, 2);
    EXPECT_TRUE(named("CloseCard0"));
    EXPECT_EQ(game->pairsNum, 5);
    EXPECT_FALSE(repeat->activeSelf());
}

TEST_F(MemoryGameTest, AListOfFewerThanFiveWordsLaysNoBoard) {
    visit({"cat", "dog", "sun"});
    EXPECT_FALSE(named("CloseCard0"));
    // Time passes and the check is repeated, so a board laid late would be noticed too.
    stage.advance(5);
    EXPECT_FALSE(named("CloseCard0"));
}

TEST_F(MemoryGameTest, ALongWordFitsItsCard) {
    // Exactly five words, so all of them are on the board and the ten cards cover the whole list.
    visit({"together", "because", "around", "always", "before"});
    for (int k = 0; k < 10; ++k) {
        SCOPED_TRACE(word(k));
        // The front has no width while its card is face down, so it is opened to its full 1.2
        // before card and text are measured.
        game->emptyCard[k]->setLocalScale({1.2f, 1.2f, -1});
        const float card = game->emptyCard[k]->getComponent<SpriteRenderer>()->bounds().size.x;
        EXPECT_LT(game->myText[k]->bounds().size.x, card * 0.9f);
    }
}
