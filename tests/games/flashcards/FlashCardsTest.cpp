/*
 * Plays flash cards on a test stage and checks the deal, the arrow moves, the spoken words and the
 * seen counts. SetUp prepares pictures, clips, clock and log once per test; visit then builds a
 * scene, gives the game its word list and clears the log, so it has to come before a helper that
 * reads the game. Taps go in as pointer presses at world positions, and the tests then let world
 * time run past the 1.5 s card move. Results are read from the game's own fields, the logged
 * events and the progress record.
 */
#include "games/flashcards/FlashCards.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/MainAppManager.h"
#include "app/ProgressRecord.h"
#include "app/SettingKeys.h"
#include "cycle/GameDecider.h"
#include "cycle/QuestionAnswerAudio.h"
#include "cycle/QuestionManager.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/input/PointerInput.h"
#include "engine/platform/LocalClock.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/store/Stores.h"
#include "games/flashcards/TouchFlashCards.h"
#include "support/GameStage.h"

using namespace wp;

namespace {

constexpr double kFrame = 1.0 / 60;
const std::vector<std::string> kWords = {"the", "to", "and", "a", "i", "you", "it", "in"};

// A game scene holding flash cards with the real card and arrow pictures, on the stage of
// every game test, every clip half a second long.
struct FlashCardsTest : ::testing::Test {
    test::GameStage stage;
    // A reference to the stage's pointer, so it follows whichever world the stage holds after a
    // new visit.
    std::unique_ptr<World>& world = stage.world;
    Scene* scene = nullptr;
    FlashCards* game = nullptr;

    void SetUp() override {
        stage.copyGameContent("prefabs/FlashCardsArrow.json");
        // The built card and arrows, so the touch areas and the word's room are the real ones.
        const auto built = std::filesystem::path(WORDPETS_BUILD_DIR) / "content";
        std::filesystem::create_directories(stage.content.root() / "pictures");
        std::filesystem::copy(built / "pictures/flashcards",
                              stage.content.root() / "pictures/flashcards");
        // Only the words in kWords get a clip; a test that listens for a spoken word has to take
        // its list from these.
        for (auto& w : kWords) stage.writeClip("audio/dolch/" + w, 0.5);
        stage.writeClip("audio/questions/flashcards", 0.5);
        stage.writeClip("audio/questions/flashcards-instructions", 0.5);
        stage.logIntoEvents();
        test::GameStage::fixClock();
        FlashCards::resetShared();
    }

    // A visit to the game screen with this word list; the deck is dealt at the first frame.
    void visit(std::vector<std::string> list) {
        stage.newScene();
        scene = stage.scene;
        stage.addParts(
            {.gameNumber = 6, .scoreText = false, .repeatAudio = false, .btnText = true});
        scene->createObject("RepeatBtn")->addComponent<SpriteRenderer>();
        scene->createObject("ScoreBg");
        game = stage.startGame<FlashCards>([&](FlashCards& g) {
            g.spriteList = {"pictures/flashcards/card", "pictures/flashcards/arrow-left",
                            "pictures/flashcards/arrow-right"};
            g.objects = "prefabs/FlashCardsArrow";
            // All six levels get the same list, so the level that happens to be set does not
            // change the deck.
            for (auto* level : {&g.level1, &g.level2, &g.level3, &g.level4, &g.level5, &g.level6})
                *level = list;
        });
        // Drops what was logged while the game started, so clips and logCount begin at zero for
        // the test.
        stage.events.clear();
    }
    // Every clip since the deck was dealt.
    std::vector<std::string> clips() const { return stage.heard(); }
    int logCount(const std::string& line) const {
        return static_cast<int>(
            std::count_if(stage.events.begin(), stage.events.end(),
                          [&](const test::Event& e) { return e.kind == "log" && e.what == line; }));
    }

    void advance(double s) { world->advance(s); }
    // The press and the release each get a frame of their own, so one tap uses 2/60 s, about 0.03
    // s, of world time.
    void tapAt(Vec2 at) {
        PointerInput::instance().downWorld(at);
        world->step(kFrame);
        PointerInput::instance().up();
        world->step(kFrame);
    }
    // The arrows are tapped by place and not through their objects, so a tap also lands there when
    // the arrow is not drawn, as at the first card.
    void tapRight() { tapAt({9.63f, 4.05f}); }
    void tapLeft() { tapAt({0.57f, 4.05f}); }

    // A card reaches its word in two steps: words holds an index into chosenLevel. The same card
    // number also indexes board and myText.
    std::string word(int card) { return game->chosenLevel[game->words[card]]; }
    std::string centreWord() { return word(game->currentBoard); }
    // A missing object counts as not drawn. Otherwise only the sprite's visible flag matters, not
    // whether its place is on the screen.
    bool drawn(const Ref<GameObject>& obj) {
        return obj && obj->getComponent<SpriteRenderer>()->visible;
    }
    float x(int card) { return game->board[card]->position().x; }
};

}  // namespace

TEST_F(FlashCardsTest, ADealHoldsEveryWordOnceWithCardZeroInTheCentre) {
    visit(kWords);
    ASSERT_EQ(game->cards(), 8);
    std::multiset<std::string> dealt;
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        dealt.insert(word(i));
        EXPECT_EQ(game->board[i]->name(), "button" + std::to_string(i));
        EXPECT_EQ(game->myText[i]->text, word(i));
        EXPECT_FLOAT_EQ(game->board[i]->position().y, 3.7f);
        // Card 0 lies in the centre at 5.14, and the others are all stacked at 30.7, off to the
        // right, until their turn comes.
        EXPECT_FLOAT_EQ(x(i), i == 0 ? 5.14f : 30.7f);
        EXPECT_EQ(game->boardNum[i], i == 0 ? 1 : 2);
    }
    EXPECT_EQ(dealt, std::multiset<std::string>(kWords.begin(), kWords.end()));
    EXPECT_FALSE(drawn(game->goLeft));
    EXPECT_TRUE(drawn(game->goRight));
    EXPECT_FLOAT_EQ(game->goLeft->position().x, 0.57f);
    EXPECT_FLOAT_EQ(game->goRight->position().x, 9.63f);
    // The value names the way the cards travel, not the side of the arrow: the right arrow sends
    // the centre card off to the left.
    EXPECT_EQ(game->goRight->getComponent<NewTouch>()->value, "toLeft");
    // No repeat, no score, a blank caption.
    EXPECT_FALSE(GameObject::findIncludingInactive("RepeatBtn")->activeSelf());
    EXPECT_FALSE(GameObject::findIncludingInactive("ScoreBg")->activeSelf());
}

TEST_F(FlashCardsTest, TheShuffleReachesEveryOrderOfASmallDeck) {
    std::set<std::vector<int>> orders;
    visit({"a", "i", "it"});
    // Three words have 3! = 6 orders, and the loop ends as soon as all are seen. With equal
    // chances, 120 deals would miss one of them about twice in a thousand million runs.
    for (int deal = 0; deal < 120 && orders.size() < 6; ++deal) {
        orders.insert(game->words);
        advance(0.37);  // another clock seed for the next shuffle
        game->destroyObjects();
    }
    EXPECT_EQ(orders.size(), 6u);
}

TEST_F(FlashCardsTest, ArrowsBrowseForwardAndBackAndStopAtTheEnds) {
    visit({"the", "to", "and"});
    // Reads the counter afresh at each call, and gives "none" when there is no counter, so the
    // comparison fails instead of the test crashing.
    const auto counted = [&] { return game->cardCount ? game->cardCount->text : "none"; };
    EXPECT_EQ(counted(), "1 of 3");
    tapLeft();  // not drawn at the first card
    EXPECT_EQ(game->currentBoard, 0);

    const std::string second = word(1);
    tapRight();
    // currentBoard changes at the tap itself, while the cards need 1.5 s to arrive. That is why
    // positions are checked only after the advance.
    EXPECT_EQ(game->currentBoard, 1);
    EXPECT_TRUE(drawn(game->goLeft));
    tapRight();  // within the 1.5 s move: nothing
    tapLeft();
    EXPECT_EQ(game->currentBoard, 1);
    advance(1.5);
    // The old centre card comes to rest 20.55 to the left of the centre, at 5.14 - 20.55 = -15.41.
    EXPECT_NEAR(x(0), -15.41f, 1e-3);
    EXPECT_NEAR(x(1), 5.14f, 1e-3);
    EXPECT_EQ(centreWord(), second);

    EXPECT_EQ(counted(), "2 of 3");
    tapRight();
    advance(1.5);
    EXPECT_EQ(game->currentBoard, 2);
    EXPECT_EQ(counted(), "3 of 3");
    EXPECT_FALSE(drawn(game->goRight));  // the last card
    tapRight();
    advance(1.5);
    EXPECT_EQ(game->currentBoard, 2);

    tapLeft();
    EXPECT_TRUE(drawn(game->goRight));
    advance(1.5);
    // Going back returns card 2 to its waiting place on the right, not to the left side.
    EXPECT_NEAR(x(2), 30.7f, 1e-3);
    EXPECT_EQ(centreWord(), second);
    tapLeft();
    advance(1.5);
    EXPECT_EQ(game->currentBoard, 0);
    EXPECT_EQ(counted(), "1 of 3");
    EXPECT_FALSE(drawn(game->goLeft));
    // Two moves forward and two back were made. One line of each kind here shows that the ignored
    // taps did not log these moves again.
    EXPECT_EQ(logCount("move to left 0"), 1);
    EXPECT_EQ(logCount("move to right 1"), 1);
}

// The card in the middle counts as seen, as each arrives there; a deck has no answers.
TEST_F(FlashCardsTest, EachCardBroughtToTheMiddleCountsAsSeen) {
    visit({"the", "to", "and"});
    const std::string first = word(0), second = word(1);
    EXPECT_EQ(ProgressRecord::stats(first).seen, 1);
    EXPECT_EQ(ProgressRecord::stats(second).seen, 0);
    tapRight();
    advance(1.5);
    tapLeft();
    advance(1.5);
    EXPECT_EQ(ProgressRecord::stats(second).seen, 1);
    // Once at the deal and once on coming back to the middle: 1 + 1 = 2.
    EXPECT_EQ(ProgressRecord::stats(first).seen, 2);
    EXPECT_TRUE(ProgressRecord::data().recent.empty());
}

TEST_F(FlashCardsTest, ATouchedCardSpeaksItsWordAlsoWhileTheCardsMove) {
    visit(kWords);
    tapAt({5.14f, 3.7f});
    ASSERT_FALSE(clips().empty());
    EXPECT_EQ(clips().back(), "audio/dolch/" + word(0));
    tapRight();
    advance(0.5);  // both cards under way
    // The card is sliding, so its x is read at the moment of the tap; a fixed place would miss it.
    tapAt({game->board[1]->position().x, 3.7f});
    EXPECT_EQ(clips().back(), "audio/dolch/" + word(1));
    // Still false, so the move was under way when the word was spoken: canPress holds back the
    // arrows, not the cards' speech.
    EXPECT_FALSE(game->canPress);
}

TEST_F(FlashCardsTest, OneWordAndEmptyListsMakeArrowsThatDoNothing) {
    visit({"the"});
    EXPECT_EQ(game->cards(), 1);
    // With one word the right arrow is drawn although there is no next card, so the game itself
    // has to refuse the tap.
    EXPECT_TRUE(drawn(game->goRight));
    tapRight();
    EXPECT_EQ(game->currentBoard, 0);
    EXPECT_TRUE(game->canPress);

    visit({});
    EXPECT_EQ(game->cards(), 0);
    ASSERT_TRUE(game->goLeft && game->goRight);
    tapRight();
    tapLeft();
    // Called directly, past the touch handling: even then the index stays 0 and canPress is not
    // left false, which would block later moves.
    game->moveToLeft();
    game->moveToRight();
    EXPECT_EQ(game->currentBoard, 0);
    EXPECT_TRUE(game->canPress);
}

TEST_F(FlashCardsTest, ANewDealStartsAgainAtItsFirstCard) {
    visit(kWords);
    tapRight();
    advance(1.5);
    tapRight();
    advance(0.5);  // mid-move
    // Deals again 0.5 s into a 1.5 s move. The old move must not shift the new cards or keep
    // canPress false.
    game->destroyObjects();
    world->step(kFrame);
    EXPECT_EQ(game->currentBoard, 0);
    EXPECT_TRUE(game->canPress);
    EXPECT_EQ(game->cards(), 8);
    EXPECT_FLOAT_EQ(x(0), 5.14f);
    int buttons = 0;
    for (auto& r : scene->roots())
        if (r->name().rfind("button", 0) == 0 && !r->isDestroyed()) ++buttons;
    // Eight means that only the new deck is left; the old one beside it would make sixteen.
    EXPECT_EQ(buttons, 8);
    tapRight();
    EXPECT_EQ(game->currentBoard, 1);
}

TEST_F(FlashCardsTest, CardsRestingOffScreenAreNotDrawnAndLongWordsFitTheCard) {
    visit({"the", "together", "because"});
    EXPECT_TRUE(drawn(game->board[0]));
    EXPECT_FALSE(drawn(game->board[1]));
    tapRight();
    EXPECT_TRUE(drawn(game->board[1]));  // drawn while it slides in
    advance(1.5);
    EXPECT_FALSE(drawn(game->board[0]));
    EXPECT_TRUE(drawn(game->board[1]));
    const float cardWidth = game->board[0]->getComponent<BoxCollider2D>()->size.x;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(word(i));
        // Cards 0 and 2 rest off screen by now, so their texts are switched on to be measured in
        // the same state as the centre one.
        game->myText[i]->visible = true;
        EXPECT_LT(game->myText[i]->bounds().size.x, cardWidth * 0.9f);
        EXPECT_LE(game->myText[i]->fontSize, 20.0f);
    }
}
