/*
 * Runs simulated taps through touchable pieces and checks what reaches the games behind them. A
 * pressed piece goes to the game on "GameManager" whose key equals the piece's currentGame, and
 * that game calls back into the piece for a verdict or a card tap. Spoken clips and game reactions
 * land in one shared list, so the tests can check their order as well as their content. The held
 * card and the tap gate are static state that outlives a test, which is why the fixture resets
 * them before and after.
 */
#include "cycle/NewTouch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cycle/PieceGame.h"
#include "engine/core/World.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/input/PointerInput.h"
#include "rewards/VoiceLog.h"

using namespace wp;

namespace {

// Written by both the voice log and the games below, so an expected list also fixes whether a clip
// came before or after the game's reaction.
std::vector<std::string> g_calls;

// Stand in for the three tap games on "GameManager", answer their pieces with the handler's
// shared pieces and log what they are asked.
struct BalloonGame : Component, PieceGame {
    std::string_view gameKey() const override { return "popBalloon"; }
    void pieceTouched(NewTouch& piece) override {
        // The clip is spoken inside this call, so it is logged ahead of the game's own entry.
        const bool right = piece.speakVerdict();
        g_calls.push_back(std::string("balloon ") + (right ? "correct" : "wrong") + " " +
                          std::to_string(piece.referenceNum));
    }
};
struct MemoryGame : Component, PieceGame {
    std::string_view gameKey() const override { return "memoryGame"; }
    void pieceTouched(NewTouch& piece) override {
        // Handled before tapCard(), because a closed gate refuses cards but must still let a new
        // round start. Clearing forgets the held card without opening the gate.
        if (piece.type == "playAgain") {
            g_calls.push_back("play again");
            NewTouch::clearTapMemory();
            return;
        }
        const NewTouch::CardTap tap = piece.tapCard();
        // A tap is not taken when the gate is closed or the card is the one already held; then
        // nothing is logged.
        if (!tap.taken) return;
        g_calls.push_back("open " + std::to_string(piece.referenceNum));
        // Set only on the second card. By then the held card's number survives just in tap.first,
        // since the static slots are back to 0 after the tap.
        if (tap.pair)
            g_calls.push_back(std::string("pair ") + (tap.match ? "correct" : "wrong") + " " +
                              std::to_string(tap.first) + " " + std::to_string(piece.referenceNum));
    }
};
struct CardsGame : Component, PieceGame {
    std::string_view gameKey() const override { return "flashCards"; }
    void pieceTouched(NewTouch& piece) override {
        // Any value other than "toLeft" counts as right, an empty one included; the arrow test
        // relies on this.
        g_calls.push_back(piece.value == "toLeft" ? "left" : "right");
    }
};

struct NewTouchTest : ::testing::Test {
    World world;
    Scene* scene = world.scenes().activate(std::make_unique<Scene>("GameScene"));
    // Takes the scene by reference, so it has to stay declared after it: members are built in the
    // order they are declared.
    test::VoiceLog voice{*scene, g_calls};
    int pieces = 0;

    void SetUp() override {
        g_calls.clear();
        PointerInput::instance().reset();
        // Opening the gate also drops a card still held from an earlier test.
        NewTouch::setTapMemory(true);
        GameObject* manager = scene->createObject("GameManager");
        manager->addComponent<BalloonGame>();
        manager->addComponent<MemoryGame>();
        manager->addComponent<CardsGame>();
    }
    void TearDown() override {
        PointerInput::instance().reset();
        NewTouch::setTapMemory(true);
    }

    // A touchable piece of its own, one unit wide, in a row.
    NewTouch* piece(const std::string& game, const std::string& value, int reference = 0) {
        GameObject* obj = scene->createObject("Piece" + std::to_string(pieces));
        // Spacing is two units for pieces one unit wide, so the centres lie at 0, 2, 4 and a press
        // on one centre cannot hit its neighbour.
        obj->setLocalPosition({2.0f * float(pieces++), 0, 0});
        obj->addComponent<BoxCollider2D>();
        auto* touch = obj->addComponent<NewTouch>();
        touch->currentGame = game;
        touch->value = value;
        touch->referenceNum = reference;
        return touch;
    }
    // Press and release each get a frame of their own, so two taps in a row are seen as two
    // presses.
    void tap(NewTouch* touch) {
        PointerInput& input = PointerInput::instance();
        input.downWorld(touch->gameObject().position().xy());
        world.step(1.0 / 60);
        input.up();
        world.step(1.0 / 60);
    }
    NewTouch* card(const std::string& word, int reference) {
        return piece("memoryGame", word, reference);
    }
};

TEST_F(NewTouchTest, APairIsJudgedByTheWordsOfItsTwoCardsAndThenForgotten) {
    struct Case {
        const char* first;
        const char* second;
        const char* verdict;
    };
    // The third case shows that the words are compared with their case: "cat" and "Cat" do not
    // match. The numbers 3 and 8 differ even in the matching pair, so they play no part in the
    // verdict.
    for (const Case c :
         {Case{"cat", "cat", "pair correct 3 8"}, Case{"cat", "dog", "pair wrong 3 8"},
          Case{"cat", "Cat", "pair wrong 3 8"}}) {
        g_calls.clear();
        NewTouch* first = card(c.first, 3);
        NewTouch* second = card(c.second, 8);
        tap(first);
        EXPECT_EQ(NewTouch::checkOne, 1);
        EXPECT_EQ(NewTouch::valueOne, c.first);
        EXPECT_EQ(NewTouch::refOne, 3);
        tap(second);
        EXPECT_EQ(g_calls, (std::vector<std::string>{
                               "clip audio/dolch/" + std::string(c.first), "open 3",
                               "clip audio/dolch/" + std::string(c.second), "open 8", c.verdict}))
            << c.first << " / " << c.second;
        // Cleared by the verdict itself, which lets the next case start with a first card although
        // SetUp does not run between cases.
        EXPECT_EQ(NewTouch::checkOne, 0);
        EXPECT_EQ(NewTouch::valueOne, "");
        EXPECT_EQ(NewTouch::refOne, 0);
    }
}

TEST_F(NewTouchTest, TouchingTheHeldCardAgainIsNotTheSecondCardOfAPair) {
    NewTouch* held = card("cat", 2);
    NewTouch* other = card("dog", 7);
    tap(held);
    g_calls.clear();
    tap(held);
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(NewTouch::checkOne, 1);
    // The pair reads 2 and 7, so the repeated tap neither replaced nor released the held card.
    tap(other);
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{"clip audio/dolch/dog", "open 7", "pair wrong 2 7"}));
}

TEST_F(NewTouchTest, AClosedGateIgnoresCardsButNotPlayAgainAndOpeningItForgetsTheHeldCard) {
    NewTouch* held = card("cat", 1);
    NewTouch* other = card("cat", 6);
    NewTouch* playAgain = piece("memoryGame", "");
    playAgain->type = "playAgain";

    tap(held);
    NewTouch::setTapMemory(false);
    g_calls.clear();
    tap(other);
    EXPECT_TRUE(g_calls.empty()) << "a card tap while the cards turn is not even spoken";
    EXPECT_EQ(NewTouch::checkOne, 1);
    EXPECT_EQ(NewTouch::valueOne, "cat");
    EXPECT_EQ(NewTouch::refOne, 1);

    NewTouch::setTapMemory(false);  // closing keeps the held card
    EXPECT_EQ(NewTouch::checkOne, 1);
    NewTouch::setTapMemory(true);
    EXPECT_EQ(NewTouch::checkOne, 0);
    EXPECT_EQ(NewTouch::valueOne, "");
    tap(other);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"clip audio/dolch/cat", "open 6"}))
        << "after the gate opens the next card is a first card again";

    // Card 6 is held at this point, so the 0 checked below comes from "Play Again" and not from
    // the gate.
    NewTouch::setTapMemory(false);
    g_calls.clear();
    tap(playAgain);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"play again"}));
    EXPECT_EQ(NewTouch::checkOne, 0);
    EXPECT_FALSE(NewTouch::canTapMemory) << "\"Play Again\" leaves the gate as it was";
}

TEST_F(NewTouchTest, ABalloonSpeaksPraiseOrEncouragementBeforeItsVerdict) {
    NewTouch* right = piece("popBalloon", "see", 2);
    NewTouch* wrong = piece("popBalloon", "sea", 4);
    right->correctAnswer = wrong->correctAnswer = "see";
    tap(right);
    tap(wrong);
    // An assertion, because the lines below index the list and must not run on a shorter one.
    ASSERT_EQ(g_calls.size(), 4u);
    // Only the start of the path is compared, as the clip number is drawn at random.
    EXPECT_EQ(g_calls[0].rfind("clip audio/positive/positive-", 0), 0u) << g_calls[0];
    EXPECT_EQ(g_calls[1], "balloon correct 2");
    EXPECT_EQ(g_calls[2].rfind("clip audio/negative/negative-", 0), 0u) << g_calls[2];
    EXPECT_EQ(g_calls[3], "balloon wrong 4");
}

TEST_F(NewTouchTest, ArrowsTurnTheFlashCardsAndOtherKeysDoNothing) {
    tap(piece("flashCards", "toLeft"));
    tap(piece("flashCards", "toRight"));
    // Five taps give three entries: the empty value turns right, while "FlashCards" differs in
    // case and "bingo" has no game here, so neither is delivered.
    tap(piece("flashCards", ""));
    tap(piece("FlashCards", "toLeft"));
    tap(piece("bingo", "toLeft"));
    EXPECT_EQ(g_calls, (std::vector<std::string>{"left", "right", "right"}));
}

}  // namespace
