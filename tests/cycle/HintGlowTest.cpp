#include "cycle/HintGlow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"

using namespace wp;

namespace {

struct HintGlowTest : ::testing::Test {
    World world;
    Scene* scene = world.scenes().activate(std::make_unique<Scene>("GameScene"));
    GameObject* piece = scene->createObject("Balloon0");
    SpriteRenderer* sprite = piece->addComponent<SpriteRenderer>();
    HintGlow* glow = nullptr;

    void SetUp() override {
        sprite->color = {0.2f, 0.4f, 0.6f, 0.9f};
        piece->setLocalRotation(10);
        piece->setLocalScale({0.5f, 1.2f, 1});
        piece->setPosition({2, 3, -0.5f});
        glow = piece->addComponent<HintGlow>();
    }
    void run(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += 1.0f / 60) glow->update(1.0f / 60);
    }
    void expectAsBefore() {
        EXPECT_EQ(sprite->color, (Color{0.2f, 0.4f, 0.6f, 0.9f}));
        EXPECT_FLOAT_EQ(piece->localRotation(), 10);
        EXPECT_EQ(piece->localScale(), (Vec3{0.5f, 1.2f, 1}));
        EXPECT_EQ(piece->position(), (Vec3{2, 3, -0.5f}));
    }
};

// The glow stands behind the piece, larger than it, while the piece rocks; the piece keeps
// its tint and size, gets its turn back and the glow goes: after three seconds by itself,
// or at stop() when it stays.
TEST_F(HintGlowTest, GlowsAndWigglesThenGivesThePieceBackAfterItsTimeOrWhenItStays) {
    glow->show(false);
    run(0.35f);
    EXPECT_TRUE(glow->showing());
    ASSERT_NE(glow->glow(), nullptr);
    EXPECT_EQ(glow->glow()->getComponent<SpriteRenderer>()->picture, "pictures/ui/hint-glow");
    EXPECT_GT(glow->glow()->position().z, piece->position().z) << "behind the piece";
    EXPECT_GT(std::abs(piece->localRotation() - 10), 1.0f);
    EXPECT_EQ(sprite->color, (Color{0.2f, 0.4f, 0.6f, 0.9f}));
    EXPECT_EQ(piece->localScale(), (Vec3{0.5f, 1.2f, 1}));
    run(2.7f);
    EXPECT_FALSE(glow->showing());
    EXPECT_EQ(glow->glow(), nullptr);
    expectAsBefore();

    glow->show(false);
    glow->show(true);  // the third miss: it stays
    run(10);
    EXPECT_TRUE(glow->showing());
    EXPECT_TRUE(glow->stays());
    glow->stop();
    expectAsBefore();
    run(1);
    expectAsBefore();
}

}  // namespace

namespace {

// Cards on a board lie edge to edge at one depth: the glow, larger than its card, lies over
// the cards beside it (nearer than -0.5) and under its own card and the card's word, which
// moves with the card. A depth the game sets meanwhile is kept, and the hint follows it.
TEST_F(HintGlowTest, TheGlowLiesOverPiecesBesideItAtTheSameDepthAndUnderItsOwn) {
    GameObject* word = scene->createObject("BalloonText0");
    word->setParent(piece);
    word->setPosition({2, 3, -0.6f});
    glow->show(false);
    run(0.2f);
    ASSERT_NE(glow->glow(), nullptr);
    const float glowZ = glow->glow()->position().z;
    EXPECT_LT(glowZ, -0.5f) << "in front of a neighbour at the piece's depth";
    EXPECT_GT(glowZ, piece->position().z) << "behind the piece";
    EXPECT_GT(glowZ, word->position().z) << "behind the piece's word";
    EXPECT_LT(word->position().z, piece->position().z) << "the word still on the piece";
    run(3);
    EXPECT_FALSE(glow->showing());
    EXPECT_FLOAT_EQ(piece->position().z, -0.5f);
    EXPECT_FLOAT_EQ(word->position().z, -0.6f);

    glow->show(true);
    run(0.2f);
    piece->setPosition({2, 3, -1});  // the game turns the card to the front
    run(0.2f);
    EXPECT_LT(glow->glow()->position().z, -1) << "the glow follows the new depth";
    EXPECT_GT(glow->glow()->position().z, piece->position().z);
    glow->stop();
    EXPECT_FLOAT_EQ(piece->position().z, -1) << "the game's new depth is kept";
}

}  // namespace
