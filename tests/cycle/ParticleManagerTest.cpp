/*
 * Tests the confetti and star bursts that ParticleManager::playParticle places for a game key and
 * takes away after that key's wait. The fixture runs the routine on a component in a small scene,
 * moves the world's clock by hand, and judges the result by the root objects that carry a
 * ParticleBurst. Times are checked just before and just after a wait, so a changed wait fails on
 * one side or the other.
 */
#include "cycle/ParticleManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/ParticleBurst.h"

using namespace wp;

namespace {

const std::string kPink = "Confetti2DBlastPink(Mobile)";
const std::string kBlue = "Confetti2DBlastBlue(Mobile)";
const std::string kStars = "StarsYellow(Mobile)";

struct Owner : Component {};

struct ParticleManagerTest : ::testing::Test {
    // The order of these three matters: scene is made from world and owner from scene, and members
    // are initialised as declared.
    World world;
    Scene* scene = world.scenes().activate(std::make_unique<Scene>("GameScene"));
    Owner* owner = scene->createObject("GameManager")->addComponent<Owner>();

    // Tests look at the pieces right after this call without a step, so the routine has to place
    // them before its first wait.
    RoutineHandle burst(const std::string& game, Vec3 at) {
        return owner->startRoutine(ParticleManager::playParticle(game, at));
    }
    // The burst pieces standing in the scene, in the order they were placed.
    std::vector<GameObject*> pieces() const {
        std::vector<GameObject*> out;
        // A root marked destroyed is skipped, so a piece counts as gone even while the scene still
        // lists it.
        for (const auto& root : scene->roots())
            if (!root->isDestroyed() && root->getComponent<ParticleBurst>())
                out.push_back(root.get());
        return out;
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (GameObject* p : pieces()) out.push_back(p->name());
        return out;
    }
    void step(double seconds) { world.advance(seconds); }
};

TEST_F(ParticleManagerTest, EachGameKeyPlacesItsPiecesAtDepthMinusTwoAndAHalfForItsWait) {
    struct Case {
        std::string game;
        std::vector<std::string> placed;
        double wait;
    };
    // The depth of 7 differs from the expected -2.5 on purpose: x and y are kept, z is replaced.
    const Vec3 at{3.5f, 4.25f, 7};
    for (const Case& c : {Case{"bingo", {kPink, kBlue}, 1}, Case{"popBalloon", {kPink, kBlue}, 1},
                          Case{"spelling", {kBlue}, 0.75}}) {
        const RoutineHandle h = burst(c.game, at);
        EXPECT_EQ(names(), c.placed) << c.game;
        for (GameObject* p : pieces()) {
            EXPECT_EQ(p->position(), Vec3(3.5f, 4.25f, -2.5f)) << c.game;
            EXPECT_EQ(p->localRotation(), 0);
        }
        step(c.wait - 0.05);
        EXPECT_EQ(names(), c.placed) << c.game;
        // Ends 0.05 s past the wait: for spelling the checks fall at 0.70 s and 0.80 s. A piece
        // left over here would also spoil the next case's names.
        step(0.1);
        EXPECT_TRUE(pieces().empty()) << c.game;
        EXPECT_FALSE(owner->isRoutineRunning(h));
    }
}

TEST_F(ParticleManagerTest, TheEndOfQuestionStarsGoOffAtTheFourCornersWhateverThePosition) {
    burst("dropdown", {5, 5, 0});
    burst("dropdown", {-3, 9, 1});
    const std::vector<Vec3> corners = {
        {8.83f, 6, -2.5f}, {8.83f, 1, -2.5f}, {0.86f, 1, -2.5f}, {0.86f, 6, -2.5f}};
    const auto placed = pieces();
    ASSERT_EQ(placed.size(), 8u);
    for (size_t i = 0; i < placed.size(); ++i) {
        EXPECT_EQ(placed[i]->name(), kStars);
        // Both bursts list the corners in the same order, so pieces 0 and 4 share the first
        // corner.
        EXPECT_EQ(placed[i]->position(), corners[i % 4]) << i;
        EXPECT_EQ(placed[i]->getComponent<ParticleBurst>()->order, 8);
    }
    step(1.45);
    EXPECT_EQ(pieces().size(), 8u);
    step(0.1);
    EXPECT_TRUE(pieces().empty());
}

TEST_F(ParticleManagerTest, AnUnknownKeyOrAnotherLetterCasePlacesNothingAndEndsAtOnce) {
    for (const char* game : {"memoryGame", "Spelling", "DROPDOWN", ""}) {
        const RoutineHandle h = burst(game, {1, 1, 0});
        EXPECT_FALSE(owner->isRoutineRunning(h)) << game;
        EXPECT_TRUE(pieces().empty()) << game;
    }
}

TEST_F(ParticleManagerTest, OverlappingBurstsOfOneKeyEachRemoveOnlyTheirOwnPieces) {
    burst("popBalloon", {2, 2, 0});
    step(0.5);
    burst("popBalloon", {6, 3, 0});
    const auto second = pieces();
    ASSERT_EQ(second.size(), 4u);
    // At 1.05 s the first burst is past its 1 s, while the second is only 0.55 s old.
    step(0.55);  // the first burst's wait is over
    const auto left = pieces();
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[0], second[2]);
    EXPECT_EQ(left[1], second[3]);
    for (GameObject* p : left) EXPECT_EQ(p->position(), Vec3(6, 3, -2.5f));
    step(0.5);
    EXPECT_TRUE(pieces().empty());
}

TEST_F(ParticleManagerTest, ABurstWhoseStarterStopsBeforeTheWaitStillTakesItsPiecesAway) {
    burst("bingo", {2, 2, 0});
    step(0.3);
    // Stops the routine at 0.3 s of its 1 s wait, so the removal cannot depend on the wait running
    // out.
    owner->gameObject().setActive(false);
    step(1.0 / 60);
    EXPECT_TRUE(pieces().empty());
}

}  // namespace
