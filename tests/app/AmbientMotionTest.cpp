/*
 * Steps a bare World frame by frame and reads object positions to check three motions that start
 * by themselves: the title's spring, the buttons' slide and the endless row of background panels.
 * A component takes its starting values at the first step, so the tests place the objects and set
 * the fields before it. For the title and the buttons, that placed position is where the motion
 * ends. The scrolling tests extend the same fixture with a canvas and with helpers that build
 * panels and their scroller.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "app/ButtonEffects.h"
#include "app/TitleTween.h"
#include "app/backgroundmoving.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/ui/Canvas.h"
#include "engine/render/ui/UIElement.h"
#include "engine/tween/Tweens.h"

using namespace wp;

namespace {

constexpr double kFrame = 1.0 / 60;

struct AmbientMotionTest : ::testing::Test {
    World world;
    Scene* scene = nullptr;
    void SetUp() override { scene = world.scenes().activate(std::make_unique<Scene>("Menu")); }
};

TEST_F(AmbientMotionTest, TheTitleSpringsInFromAboveAndSettlesWhereItWasPlaced) {
    GameObject* title = scene->createObject("Title");
    title->setPosition({5.12f, 5.6f, 1});
    title->addComponent<TitleTween>();

    world.step(kFrame);
    EXPECT_EQ(title->position(), (Vec3{5.12f, 10, 1})) << "jumps up at its first frame";
    float lowest = 10;
    // The first step only lifts the title and starts the tween. After these 59 steps the tween is
    // still running, and the one after them completes its sixty frames, where the end position is
    // met exactly.
    for (int i = 0; i < 59; ++i) {
        world.step(kFrame);
        lowest = std::min(lowest, title->position().y);
    }
    EXPECT_LT(lowest, 5.6f) << "a spring swings past where it lands";
    EXPECT_TRUE(Tweens::isTweening(title)) << "one second is not over yet";
    world.step(kFrame);
    EXPECT_EQ(title->position(), (Vec3{5.12f, 5.6f, 1}));
    EXPECT_FALSE(Tweens::isTweening(title));
}

TEST_F(AmbientMotionTest, ButtonsSlideInEvenlyOverTheirOwnDuration) {
    GameObject* play = scene->createObject("PlayBtn");
    play->setPosition({5.12f, 2, 0});
    // This is the length of the slide in seconds, not a wait before it: from y 10 to 2 in two
    // seconds, so y 6 after one.
    play->addComponent<ButtonEffects>()->delayValue = 2;
    GameObject* settings = scene->createObject("SettingsBtn");
    settings->setPosition({9, 1, 0});
    settings->addComponent<ButtonEffects>();  // one second unless the scene says otherwise

    world.step(kFrame);
    EXPECT_FLOAT_EQ(play->position().y, 10);
    EXPECT_FLOAT_EQ(settings->position().y, 10);
    world.advance(1.0);
    EXPECT_NEAR(play->position().y, 6, 1e-4) << "linear: halfway at half its time";
    EXPECT_EQ(settings->position(), (Vec3{9, 1, 0}));
    world.advance(1.0);
    EXPECT_EQ(play->position(), (Vec3{5.12f, 2, 0}));
}

TEST_F(AmbientMotionTest, AButtonOnACanvasComesFromWhereTheCameraShowsWorldYTen) {
    GameObject* camObj = scene->createObject("Main Camera");
    camObj->setPosition({5.12f, 3.84f, -10});
    // A 720-pixel screen at 93.75 pixels a unit is 7.68 units high, which with the centre at y
    // 3.84 puts the bottom edge at world y 0.
    camObj->addComponent<Camera>()->setScreenSize(1280, 720);
    GameObject* canvas = scene->createObject("MenuCanvas");
    canvas->addComponent<Canvas>();
    GameObject* btn = canvas->createChild("PlayBtn");
    btn->setLocalPosition({40, -100, 0});
    btn->addComponent<UIElement>()->setSize({320, 140});
    btn->addComponent<ButtonEffects>();

    world.step(kFrame);
    // World y = 10 is 6.16 units above the camera's centre, at 93.75 pixels a unit: 577.5
    // pixels above the middle of a 720-pixel screen, which is canvas y 937.5.
    EXPECT_FLOAT_EQ(Canvas::rectOf(*btn)->origin.y, 937.5f);
    EXPECT_FLOAT_EQ(btn->localPosition().x, 40);
    world.advance(1.0);
    EXPECT_EQ(btn->localPosition(), (Vec3{40, -100, 0}));
}

TEST_F(AmbientMotionTest, ANegativeDurationPlacesTheButtonAtOnce) {
    GameObject* btn = scene->createObject("homeBtn");
    btn->setPosition({1, 1, 0});
    btn->addComponent<ButtonEffects>()->delayValue = -1;
    LogCapture log;
    world.step(kFrame);
    EXPECT_EQ(btn->position(), (Vec3{1, 1, 0}));
    EXPECT_TRUE(log.contains("delayValue"));
}

struct ScrollingBackgroundTest : AmbientMotionTest {
    GameObject* canvas = nullptr;
    void SetUp() override {
        AmbientMotionTest::SetUp();
        canvas = scene->createObject("MenuCanvas");
        canvas->addComponent<Canvas>();
    }
    GameObject* panel(const char* name, float width, Vec3 at = {}) {
        GameObject* p = canvas->createChild(name);
        p->setLocalPosition(at);
        p->addComponent<UIElement>()->setSize({width, 720});
        return p;
    }
    // The fields are filled after the component is added but before the first step, which is when
    // the panels are lined up.
    backgroundmoving* scroller(std::vector<GameObject*> panels, float speed) {
        auto* b = scene->createObject("Scroller")->addComponent<backgroundmoving>();
        for (GameObject* p : panels) b->BgObjects.push_back(ObjectRef{p->path(), p});
        b->Speed_ = speed;
        return b;
    }
};

// Each panel starts where the one before it ends, less five: B at -100 + 1300 - 5 = 1195, C at
// 1195 + 1000 - 5 = 2190. B's placed x of 777 is dropped. Speed 0 keeps the move out of the
// numbers, and numBg is the index of the last panel in the row.
TEST_F(ScrollingBackgroundTest, PanelsChainToTheRightOverlappingByFive) {
    GameObject* a = panel("A", 1300, {-100, 3, 1});
    GameObject* b = panel("B", 1000, {777, 8, 2});
    GameObject* c = panel("C", 1300);
    backgroundmoving* s = scroller({a, b, c}, 0);
    world.step(kFrame);
    EXPECT_EQ(s->numBg, 2);
    EXPECT_EQ(b->localPosition(), (Vec3{1195, 8, 2})) << "keeps its own y and z";
    EXPECT_EQ(c->localPosition(), (Vec3{2190, 0, 0}));
}

TEST_F(ScrollingBackgroundTest, APanelAtOrPastTheLeftEdgeGoesBehindTheLastInThatFrame) {
    struct Case {
        float x;
        bool recycled;
    };
    // 60 units a second at 60 frames: one unit a frame. -929.5 is not out yet: the check
    // comes before the move.
    const Case cases[] = {{-930, true}, {-1000, true}, {-929.5f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        GameObject* a = panel("A", 1300);
        GameObject* b = panel("B", 1000);
        backgroundmoving* s = scroller({a, b}, 60);
        world.step(kFrame);  // lines up: b at 1295, both then move one unit
        a->setLocalPosition({c.x, 4, 0});
        world.step(kFrame);
        if (c.recycled) {
            // B was at 1294 after the first step. A goes to 1294 + 1295 = 2589 and then takes this
            // frame's move of one, giving 2588; numBg becomes 0 because A is now last.
            EXPECT_FLOAT_EQ(a->localPosition().x, 1294 + (1300 - 5) - 1);
            EXPECT_EQ(s->numBg, 0);
        } else {
            EXPECT_FLOAT_EQ(a->localPosition().x, c.x - 1);
            EXPECT_EQ(s->numBg, 1);
        }
        EXPECT_FLOAT_EQ(b->localPosition().x, 1293);
        EXPECT_FLOAT_EQ(a->localPosition().y, 4);
        for (GameObject* o : {a, b, &s->gameObject()}) GameObject::destroy(o);
        world.step(kFrame);
    }
}

TEST_F(ScrollingBackgroundTest, ALonePanelFollowsItself) {
    GameObject* a = panel("A", 1300, {-930, 0, 0});
    backgroundmoving* s = scroller({a}, 0);
    world.step(kFrame);
    // First and last are the same panel, so it is placed from its own x: -930 + 1300 - 5 = 365.
    EXPECT_EQ(s->numBg, 0);
    EXPECT_FLOAT_EQ(a->localPosition().x, -930 + 1295);
}

TEST_F(ScrollingBackgroundTest, UnsetPanelsAreLeftOutWithALogLine) {
    GameObject* a = panel("A", 1300);
    GameObject* b = panel("B", 1300);
    backgroundmoving* s = scroller({a}, 0);
    s->BgObjects.push_back(ObjectRef{});
    s->BgObjects.push_back(ObjectRef{b->path(), b});
    LogCapture log;
    world.step(kFrame);
    EXPECT_TRUE(log.contains("panel 1 is not set"));
    // The unset entry does not count: two panels remain, the last has index 1, and B follows A
    // directly at 0 + 1300 - 5 = 1295.
    EXPECT_EQ(s->numBg, 1);
    EXPECT_FLOAT_EQ(b->localPosition().x, 1295);
}

}  // namespace
