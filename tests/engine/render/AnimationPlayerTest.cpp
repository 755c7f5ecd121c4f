/*
 * Plays a small animation set on a pet and checks picture, pose and state as the World's time is
 * advanced by hand. The fixture writes the set and its pictures to disk, then switches the pet on,
 * which starts the player. From there play() changes the state at once, and run() moves time on
 * through frames and keys. The last test parses sets directly, both broken ones and the game's
 * own.
 */
#include "engine/render/AnimationPlayer.h"

#include <fstream>

#include "engine/core/Log.h"
#include "engine/render/RenderFixture.h"
#include "engine/render/SpriteRenderer.h"

using namespace wp;
using namespace wp::test;

namespace {

// Idle loops every 1.0 s. Yes lasts 0.4 s, because its last key lies beyond its single 0.25 s
// frame, and then goes to Idle. Sulk has neither loop nor next and stops after 0.2 s.
const char* kSet = R"({
  "default": "Idle",
  "states": {
    "Idle": { "loop": true,
              "frames": [ { "picture": "pictures/a", "duration": 0.5 },
                          { "picture": "pictures/b", "duration": 0.5 } ] },
    "Yes":  { "next": "Idle",
              "frames": [ { "picture": "pictures/c", "duration": 0.25 } ],
              "keys": [ { "t": 0, "offset": [0, 0] }, { "t": 0.2, "offset": [0, 0.4], "scale": [2, 1] },
                        { "t": 0.4, "offset": [0, 0] } ] },
    "Sulk": { "frames": [ { "picture": "pictures/a", "duration": 0.1 },
                          { "picture": "pictures/c", "duration": 0.1 } ],
              "keys": [ { "t": 0, "rotation": 0 }, { "t": 0.2, "rotation": 10 } ] }
  }
})";

struct AnimationPlayerTest : RenderFixture {
    void SetUp() override {
        RenderFixture::SetUp();
        std::filesystem::create_directories(root() / "animations");
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the pet is switched on and the player needs it.
        std::ofstream(root() / "animations" / "pet.json") << kSet;
        for (const char* n : {"a", "b", "c"}) picture(n, 20, 20, kWhite);
        pet = scene->createObject("Pet");
        pet->setActive(false);  // fields first, as a scene file sets them
        // A rest position away from the origin lets the tests tell an offset added to it from one
        // that replaces it.
        pet->setLocalPosition({1, 2, 0});
        sprite = pet->addComponent<SpriteRenderer>();
        player = pet->addComponent<AnimationPlayer>();
        player->set = "animations/pet";
        pet->setActive(true);
    }
    void run(double seconds) { world.advance(seconds); }

    GameObject* pet = nullptr;
    SpriteRenderer* sprite = nullptr;
    AnimationPlayer* player = nullptr;
};

}  // namespace

TEST_F(AnimationPlayerTest, StartsInTheDefaultStateAndLoops) {
    EXPECT_EQ(player->currentState(), "Idle");
    EXPECT_EQ(sprite->picture, "pictures/a");
    // Frame a covers the first 0.5 s, so 0.6 s falls in frame b.
    run(0.6);
    EXPECT_EQ(sprite->picture, "pictures/b");
    run(0.5);  // 1.1 s: round again
    EXPECT_EQ(player->currentState(), "Idle");
    EXPECT_EQ(sprite->picture, "pictures/a");
    EXPECT_NEAR(player->stateTime(), 0.1, 1e-3);
}

TEST_F(AnimationPlayerTest, AStateWithNextHandsOverAndItsKeysMoveRelativeToTheRestPose) {
    player->play("Yes");
    EXPECT_EQ(player->currentState(), "Yes");
    EXPECT_EQ(sprite->picture, "pictures/c") << "the first frame shows at once";
    // Exactly on the middle key: rest height 2 plus offset 0.4 gives 2.4, and the x scale is 2.
    run(0.2);
    EXPECT_NEAR(pet->localPosition().y, 2.4, 1e-3);
    EXPECT_NEAR(pet->localScale().x, 2, 1e-3);
    // A tween moving the pet meanwhile is kept: the keys only add their own part.
    pet->setLocalPosition({3, 2.4f, 0});
    // At 0.3 s, halfway between the keys at 0.2 and 0.4, the offset has shrunk from 0.4 to 0.2, so
    // y is 2.2. x stays at 3; writing rest position plus offset would have pulled it back to 1.
    run(0.1);
    EXPECT_NEAR(pet->localPosition().x, 3, 1e-4);
    EXPECT_NEAR(pet->localPosition().y, 2.2, 1e-3);
    run(0.15);  // 0.45 s: past the last key (0.4), so back in Idle at the rest pose
    EXPECT_EQ(player->currentState(), "Idle");
    EXPECT_NEAR(player->stateTime(), 0.05, 1e-3) << "the time left over carries on";
    EXPECT_EQ(sprite->picture, "pictures/a");
    EXPECT_NEAR(pet->localPosition().y, 2, 1e-4);
    EXPECT_NEAR(pet->localScale().x, 1, 1e-4);
}

TEST_F(AnimationPlayerTest, ReplayRestartsAndAStateWithoutLoopOrNextHolds) {
    player->play("Sulk");
    run(0.15);
    EXPECT_EQ(sprite->picture, "pictures/c");
    // No time passes after this call, so the checks below show that play() itself resets time,
    // picture and rotation.
    player->play("Sulk");  // the same state again: from its start
    EXPECT_EQ(player->stateTime(), 0);
    EXPECT_EQ(sprite->picture, "pictures/a");
    EXPECT_NEAR(pet->localRotation(), 0, 1e-4);
    // Far beyond the 0.2 s the state lasts: the last frame and the last key's rotation stay.
    run(1.0);
    EXPECT_EQ(player->currentState(), "Sulk");
    EXPECT_TRUE(player->holding());
    EXPECT_EQ(sprite->picture, "pictures/c");
    EXPECT_NEAR(pet->localRotation(), 10, 1e-4);

    LogCapture log;
    // An unknown name is logged and leaves the current state playing.
    player->play("Dance");
    EXPECT_EQ(player->currentState(), "Sulk");
    EXPECT_TRUE(log.contains("no state 'Dance'"));
    // Switched off, the pet goes back to its rest pose.
    pet->setActive(false);
    EXPECT_NEAR(pet->localRotation(), 0, 1e-4);
    // Switching on starts over in the default state; Sulk is not resumed.
    pet->setActive(true);
    EXPECT_EQ(player->currentState(), "Idle");
}

TEST_F(AnimationPlayerTest, ABrokenSetIsRefusedWithItsReason) {
    struct Case {
        const char* json;
        const char* reason;
    };
    // Each row breaks one rule and names a piece of the message that must explain it. In the last
    // row "A" does exist, so only the pairing of loop and next can be the reason.
    const Case cases[] = {
        {R"({"states": {"A": {"next": "B"}}})", "'B', which does not exist"},
        {R"({"default": "X", "states": {}})", "default state 'X'"},
        {R"({"states": {"A": {"frames": [{"picture": "p", "duration": -1}]}}})", "bad frame"},
        {R"({"states": {"A": {"keys": [{"t": 1}, {"t": 0.5}]}}})", "in order of time"},
        {R"({"states": {"A": {"loops": true}}})", "unknown entry \"loops\""},
        {R"({"states": {"A": {"loop": true, "next": "A"}}})", "not both"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(AnimationSet::parse(nlohmann::json::parse(c.json), "t", error), nullptr)
            << c.json;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    // The game's own sets load.
    const std::filesystem::path content = std::filesystem::path(WORDPETS_SOURCE_DIR) / "content";
    for (const char* pet : {"coda", "luna", "patch", "rusty"}) {
        std::ifstream in(content / "animations" / (std::string(pet) + ".json"));
        ASSERT_TRUE(in) << "missing animation set " << pet;
        std::string error;
        auto set = AnimationSet::parse(nlohmann::json::parse(in), pet, error);
        ASSERT_NE(set, nullptr) << pet << ": " << error;
        // Each of the four sets must have these states, whatever else it contains.
        for (const char* state : {"Blink", "Yes", "No", "Munch"})
            EXPECT_NE(set->find(state), nullptr) << pet << " " << state;
    }
}
