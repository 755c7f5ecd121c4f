/*
 * Tests the game screen's praise panel, which is moved by messages: HighFiveDropDown brings it
 * down with a cheer and HideHighFive puts it away at once. The panel remembers where the prefab
 * laid it out, parks itself far above the screen at start and later falls back to that spot. Time
 * passes only when a test calls step, while the effects of a post are checked directly after it. A
 * hide has to cancel a fall that is still running.
 */
#include "rewards/HighFive.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/Messages.h"
#include "engine/bus/MessageBus.h"
#include "engine/content/Prefab.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Random.h"
#include "rewards/VoiceLog.h"

using namespace wp;

namespace {

std::vector<std::string> g_calls;

// The game screen's panel, from its prefab, on a voice channel that logs the cheer.
struct HighFiveTest : ::testing::Test {
    // The order of these members matters: the scene is made from the world, and the voice log from
    // the scene, as they are initialised top to bottom.
    World world;
    Scene* scene = world.scenes().activate(std::make_unique<Scene>("GameScene"));
    test::VoiceLog voice{*scene, g_calls};
    HighFive* highFive = nullptr;
    GameObject* panel = nullptr;
    Vec3 laidOut{};

    void SetUp() override {
        g_calls.clear();
        // Set before the panel starts, because the hidden height comes from the screen: 2.5 x 720
        // = 1800.
        Platform::setScreenSize(1280, 720);
        Random::initState(20240611);
        GameObject* canvas = Prefab::instantiate("prefabs/HighFive");
        ASSERT_NE(canvas, nullptr);
        panel = canvas->findChild("HighFive");
        ASSERT_NE(panel, nullptr);
        highFive = panel->getComponent<HighFive>();
        ASSERT_NE(highFive, nullptr);
        // Taken before the first step, since that step moves the panel out of sight.
        laidOut = panel->localPosition();
        step(1.0 / 60);
    }
    void step(double seconds) { world.advance(seconds); }
    void post(const msg::Type& type) { MessageBus::post(this, type, std::int32_t{1}); }
    static bool isPraise(const std::string& word) {
        for (const char* w :
             {"Great job!", "Awesome!", "Excellent!", "Terrific!", "Good job!", "Great!"})
            if (w == word) return true;
        return false;
    }
    // Out of sight: two and a half screen heights above (the screen is 720 high here).
    static constexpr float kHidden = 1800;
};

TEST_F(HighFiveTest, StartsOutOfSightAlreadyShowingAPraiseWordAndAHideKeepsItThere) {
    // tempPos holds the laid-out place, the target of each later drop.
    EXPECT_EQ(highFive->tempPos, laidOut);
    EXPECT_FLOAT_EQ(panel->localPosition().y, kHidden);
    EXPECT_FLOAT_EQ(panel->localPosition().x, laidOut.x);
    EXPECT_TRUE(isPraise(highFive->comment())) << highFive->comment();

    post(msg::HideHighFive);
    step(2);
    EXPECT_FLOAT_EQ(panel->localPosition().y, kHidden);
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(HighFiveTest, DropsInWithTheCheerOverOneSecondAndLeavesAtOnce) {
    post(msg::HighFiveDropDown);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"clip audio/win-fx"}));
    // Halfway through the one-second fall the panel must be strictly between the two heights,
    // which rules out a jump.
    step(0.5);
    const float halfway = panel->localPosition().y;
    EXPECT_LT(halfway, kHidden);
    EXPECT_GT(halfway, laidOut.y);
    // 1.05 s in total, a little over the fall's length, so the landing does not hang on one exact
    // frame.
    step(0.55);
    EXPECT_EQ(panel->localPosition(), laidOut);

    post(msg::HideHighFive);
    EXPECT_FLOAT_EQ(panel->localPosition().y, kHidden);
    EXPECT_FLOAT_EQ(panel->localPosition().x, laidOut.x);
}

TEST_F(HighFiveTest, AHideDuringTheFallIsNotUndoneByIt) {
    post(msg::HighFiveDropDown);
    step(0.4);
    post(msg::HideHighFive);
    // The fall would have ended 0.6 s into this step; if it were still running, the panel would be
    // back at its laid-out place.
    step(1);
    EXPECT_FLOAT_EQ(panel->localPosition().y, kHidden);

    post(msg::HighFiveDropDown);  // and the next question's high five still comes down
    step(1.05);
    EXPECT_EQ(panel->localPosition(), laidOut);
}

TEST_F(HighFiveTest, APanelSwitchedOffAndOnAgainStillDropsIn) {
    panel->setActive(false);
    // Posted while the panel is off, so it must have no effect, not even a delayed one. Switching
    // the panel on has to make it listen again, which the second post checks by expecting exactly
    // one cheer.
    post(msg::HighFiveDropDown);
    EXPECT_TRUE(g_calls.empty()) << "a switched-off panel does not cheer";
    panel->setActive(true);
    post(msg::HighFiveDropDown);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"clip audio/win-fx"}));
    step(1.05);
    EXPECT_EQ(panel->localPosition(), laidOut);
    post(msg::HideHighFive);
    EXPECT_FLOAT_EQ(panel->localPosition().y, kHidden);
}

TEST_F(HighFiveTest, ShowsAnyOfTheSixPraiseWords) {
    std::set<std::string> shown;
    for (int i = 0; i < 200; ++i) {
        post(msg::HighFiveDropDown);
        // The word is read without a step in between, so it must be chosen as the message arrives.
        shown.insert(highFive->comment());
    }
    EXPECT_EQ(shown, (std::set<std::string>{"Great job!", "Awesome!", "Excellent!", "Terrific!",
                                            "Good job!", "Great!"}));
}

}  // namespace
