/*
 * Follows a praise panel as it drops into sight and leaves again. Each test asks for a move,
 * advances the world by chosen amounts of time and then reads the panel's height, the static
 * `down` state and the sounds gathered in g_calls. The steps are picked to land just before or
 * just after a change.
 */
#include "unused/HighFiveBg.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Random.h"
#include "engine/render/TextRenderer.h"
#include "rewards/VoiceLog.h"

using namespace wp;

namespace {

// Outlives each test, so SetUp empties it.
std::vector<std::string> g_calls;

// A sprite panel above the screen with the scene's "BtnText" template beside it.
struct HighFiveBgTest : ::testing::Test {
    // Members are initialised in this order: the scene needs the world, and the voice log needs
    // the scene.
    World world;
    Scene* scene = world.scenes().activate(std::make_unique<Scene>("GameScene"));
    test::VoiceLog voice{*scene, g_calls};
    HighFiveBg* bg = nullptr;

    void SetUp() override {
        g_calls.clear();
        Random::initState(7);
        auto* tmpl = scene->createObject("BtnText")->addComponent<TextRenderer>();
        tmpl->fontSize = 5;
        tmpl->layer = "UI";
        GameObject* panel = scene->createObject("HighFiveBg");
        panel->setLocalPosition({5, kGone, 0});
        bg = panel->addComponent<HighFiveBg>();
        // A leftover value from earlier play; the first test expects the component to have put it
        // back to 0 after one step.
        HighFiveBg::down = 4;
        step(1.0 / 60);
    }
    void step(double seconds) { world.advance(seconds); }
    float height() const { return bg->gameObject().position().y; }

    // Where the panel rests in sight and out of it, in world units.
    static constexpr float kShown = 4.66f;
    static constexpr float kGone = 12.81f;
};

TEST_F(HighFiveBgTest, CopiesThePraiseTextOntoThePanelAndStartsAtRest) {
    EXPECT_EQ(HighFiveBg::down, 0);
    ASSERT_TRUE(bg->comment);
    ASSERT_TRUE(bg->commentTmp);
    EXPECT_EQ(bg->comment->parent(), &bg->gameObject());
    // The text sits 0.1 right of the panel, 0.55 below it and 0.1 nearer in z.
    EXPECT_EQ(bg->comment->position(), Vec3(5.1f, kGone - 0.55f, -0.1f));
    EXPECT_FLOAT_EQ(bg->commentTmp->fontSize, 8);
    EXPECT_EQ(bg->commentTmp->color, (Color{0, 0, 0, 1}));
    EXPECT_EQ(bg->commentTmp->order, 6);
    EXPECT_EQ(bg->commentTmp->layer, "UI");
    EXPECT_EQ(GameObject::find("BtnText")->getComponent<TextRenderer>()->fontSize, 5)
        << "the template itself is left alone";
}

TEST_F(HighFiveBgTest, DropsInTwoSecondsAfterItIsAskedAndLeavesWhenAsked) {
    LogCapture log;
    bg->createDropDown();
    EXPECT_TRUE(log.contains("high five 1"));
    step(1.0 / 60);
    EXPECT_EQ(HighFiveBg::down, 2);
    // With the first step this makes about 1.92 s, just short of the 2 s wait; the next 0.15 s
    // passes it and the sound plays.
    step(1.9);
    EXPECT_TRUE(g_calls.empty());
    EXPECT_FLOAT_EQ(height(), kGone);
    step(0.15);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"clip audio/win-fx"}));
    step(1.55);
    EXPECT_FLOAT_EQ(height(), kShown);
    EXPECT_EQ(HighFiveBg::down, 0);

    bg->highFiveBg();
    step(1.0 / 60);
    EXPECT_EQ(HighFiveBg::down, 4);
    step(1);
    EXPECT_FLOAT_EQ(height(), kShown) << "waits 1 s before it leaves";
    // About 3.07 s after the request: the 1 s wait and then the slide out.
    step(2.05);
    EXPECT_FLOAT_EQ(height(), kGone);
}

TEST_F(HighFiveBgTest, ALeaveAskedForDuringTheDropInWins) {
    bg->createDropDown();
    step(2.5);  // cheer played, falling
    bg->highFiveBg();
    // Long enough for the rest of the drop and the whole departure, so a drop that still won would
    // leave the panel in sight.
    step(5);
    EXPECT_FLOAT_EQ(height(), kGone);
    EXPECT_EQ(HighFiveBg::down, 4);
}

TEST_F(HighFiveBgTest, NeverShowsTheFirstPraiseWord) {
    LogCapture quiet;
    std::set<std::string> shown;
    // The seed set in SetUp makes these 200 draws the same on every run.
    for (int i = 0; i < 200; ++i) {
        bg->createDropDown();
        step(1.0 / 60);
        shown.insert(bg->commentTmp->text);
        EXPECT_EQ(std::string(HighFiveBg::messages[HighFiveBg::randomNum]), bg->commentTmp->text);
    }
    EXPECT_EQ(shown, (std::set<std::string>{"Awesome!", "Excellent!", "Terrific!", "Good job!",
                                            "Great!"}));
}

}  // namespace
