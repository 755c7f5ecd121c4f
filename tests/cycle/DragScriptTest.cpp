/*
 * Presses, moves and lifts a pointer over hand-made pieces and checks where they end up and what
 * the games and the voice were asked, in order. Down and up take effect at once, while drags are
 * delivered by the input's own frame, so tests call frame() when they want one. Spoken clips and
 * game calls share one log, which lets a single comparison cover their order.
 */
#include "cycle/DragScript.h"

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

std::vector<std::string> g_calls;

// Stand in for spelling and first words on "GameManager" and log what they are asked.
struct SpellingGame : Component, PieceGame {
    // The key a piece names in `currentGame`. pieceDragged is not overridden here, so dragging a
    // letter logs nothing.
    std::string_view gameKey() const override { return "spelling"; }
    void pieceDropped(DragScript& letter) override {
        g_calls.push_back("spelling check " + std::to_string(letter.spriteNum));
    }
};
struct FirstWordsGame : Component, PieceGame {
    std::string_view gameKey() const override { return "firstWords"; }
    void pieceDragged(DragScript&) override { g_calls.push_back("open mouth"); }
    void pieceDropped(DragScript& word) override {
        // Both lines come from one drop, so the log shows the judgement before the mouth closes.
        g_calls.push_back("words check " + std::to_string(word.spriteNum));
        g_calls.push_back("close mouth");
    }
};

struct DragScriptTest : ::testing::Test {
    World world;
    Scene* scene = world.scenes().activate(std::make_unique<Scene>("GameScene"));
    test::VoiceLog voice{*scene, g_calls};
    // One instance serves the whole process, so it is reset before and after a test; a finger left
    // down would carry over into the next one.
    PointerInput& input = PointerInput::instance();

    void SetUp() override {
        g_calls.clear();
        input.reset();
        // Both games sit on the same object, so a piece has to pick its own by key; a wrong pick
        // shows up as the other game's line in the log.
        GameObject* manager = scene->createObject("GameManager");
        manager->addComponent<SpellingGame>();
        manager->addComponent<FirstWordsGame>();
    }
    void TearDown() override { input.reset(); }

    DragScript* piece(const std::string& game, Vec3 at, int spriteNum, std::string letter = "") {
        GameObject* obj = scene->createObject("Piece");
        obj->setLocalPosition(at);
        obj->addComponent<BoxCollider2D>()->size = {1.3f, 1.3f};
        auto* drag = obj->addComponent<DragScript>();
        drag->currentGame = game;
        drag->spriteNum = spriteNum;
        drag->letter = std::move(letter);
        // One step lets the new piece wake and its collider take its place before a finger comes
        // down on it.
        world.step(1.0 / 60);
        return drag;
    }
    // One host frame: the pointer's moments, then the world.
    void frame() {
        // Input goes first, so the world step already sees the piece where the finger took it.
        input.frame();
        world.step(1.0 / 60);
    }
};

TEST_F(DragScriptTest, APieceFollowsTheFingerFromWhereItWasGrippedAndKeepsItsDepth) {
    DragScript* letter = piece("spelling", {3, 2, -1.5f}, 0, "b");
    GameObject& obj = letter->gameObject();
    // Grips the piece off its centre, 0.4 to the right and 0.2 below, and that offset must hold:
    // with the finger at (5, 4) the piece stands at (4.6, 4.2).
    input.downWorld({3.4f, 1.8f});
    frame();  // the frame of the down brings no drag
    // The last point comes twice: a finger that rests must not make the piece creep by the offset
    // again.
    for (Vec2 finger : {Vec2{5, 4}, Vec2{6, 5}, Vec2{6, 5}}) {
        input.moveWorld(finger);
        frame();
        EXPECT_NEAR(obj.position().x, finger.x - 0.4f, 1e-5);
        EXPECT_NEAR(obj.position().y, finger.y + 0.2f, 1e-5);
        EXPECT_FLOAT_EQ(obj.position().z, -1.5f);
    }
    input.up();
    EXPECT_NEAR(obj.position().x, 5.6f, 1e-5) << "the handler never puts a piece back itself";
}

TEST_F(DragScriptTest, ALetterIsSpokenWhenPickedUpAndJudgedWhereverItIsLetGo) {
    DragScript* letter = piece("spelling", {3, 2, -1.5f}, 2, "b");
    input.downWorld({3, 2});
    EXPECT_EQ(g_calls, (std::vector<std::string>{"clip audio/letters/b"}));
    input.up();  // touched and let go without moving: judged where it stands
    EXPECT_EQ(g_calls.back(), "spelling check 2");
    EXPECT_EQ(letter->gameObject().position(), Vec3(3, 2, -1.5f));
}

TEST_F(DragScriptTest, ThePetsMouthOpensOnTheFirstDragEventOnlyAndClosesAfterTheJudgement) {
    piece("firstWords", {5, 3, -1}, 4);
    input.downWorld({5, 3});
    frame();
    EXPECT_TRUE(g_calls.empty()) << "not on touch down";
    for (int i = 0; i < 3; ++i) frame();  // drags every frame, moving or not
    input.up();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"open mouth", "words check 4", "close mouth"}));

    g_calls.clear();
    input.downWorld({5, 3});
    // No frame ran, so no drag was delivered: the drop is judged without the mouth having opened,
    // and the next grip must start afresh.
    input.up();  // let go before the first drag event
    input.downWorld({5, 3});
    frame();
    frame();
    input.up();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"words check 4", "close mouth", "open mouth",
                                                 "words check 4", "close mouth"}))
        << "the mouth opens again on the next drag";
}

TEST_F(DragScriptTest, PickingUpAWordPieceDoesNotCutOffTheWordBeingSpoken) {
    piece("firstWords", {5, 3, -1}, 0);
    QuestionAnswerAudio::playWord("the");
    world.step(1.0 / 60);
    input.downWorld({5, 3});
    world.step(1.0 / 60);
    // One entry means that the press started no clip of its own; this piece was made with an empty
    // letter.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"clip audio/dolch/the"}));
    ASSERT_TRUE(QuestionAnswerAudio::audioPlayer);
    EXPECT_TRUE(QuestionAnswerAudio::audioPlayer->isPlaying());
    input.up();
}

}  // namespace
