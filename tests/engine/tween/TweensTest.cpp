/*
 * Drives Tweens through a real World, one fixed frame at a time, and checks positions, scales and
 * completions at exact frames. Two ways of starting are covered: keyed calls such as moveTo with a
 * list of named options, and direct calls such as moveX with an options struct. Completions append
 * to g_done, so its content shows both which ones ran and in what order. Nothing moves between
 * frames except for zero durations and the jump of moveFrom, so the tests count frames, 60 to a
 * second.
 */
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

using namespace wp;

namespace {

// Shared by the fixture's callbacks and by TweenNotice, and global, so SetUp has to empty it
// before each test of the fixture.
std::vector<std::string> g_done;

// A component that content names as a completion notice.
struct TweenNotice : Component {
    void goHere() { g_done.push_back(name() + " goHere"); }
    void land(int n) { g_done.push_back(name() + " land " + std::to_string(n)); }
};

}  // namespace

// Gives the operations the names by which a tween's "oncomplete" text finds them. The argument of
// land comes from "oncompleteparams".
WP_COMPONENT(TweenNotice, t) {
    t.op("goHere", &TweenNotice::goHere);
    t.op("land", &TweenNotice::land);
}

namespace {

constexpr float kStep = 1.0f / 60;

// The order of the members matters: the scene is made in the world and the object in the scene,
// and members are initialised from top to bottom.
struct TweensTest : ::testing::Test {
    World world;
    Scene* scene = world.scenes().activate(std::make_unique<Scene>("Test"));
    GameObject* obj = scene->createObject("piece");
    void SetUp() override { g_done.clear(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.step(kStep);
    }
    // Captures the text by value, since the callback usually runs long after this call has
    // returned.
    std::function<void()> mark(std::string what) {
        return [what] { g_done.push_back(what); };
    }
};

TEST_F(TweensTest, DefaultsEasingAndExactDurations) {
    GameObject* other = scene->createObject("other");
    // Keyed: 1 s, exponential ease-out; keys in any case, unknown keys ignored.
    const TweenId keyed = Tweens::moveTo(obj, {{"Y", 10}, {"looptype", "pingPong"}});
    // Direct: quadratic ease-out.
    Tweens::moveX(other, 4, 1);
    // Half of the second: OutExpo has reached 0.96875, so y is about 9.69, and OutQuad 0.75, so x
    // is 3. An axis that is not named keeps its value.
    frames(30);
    EXPECT_NEAR(obj->position().y, 10 * Easing::apply(Ease::OutExpo, 0.5f), 1e-3);
    EXPECT_NEAR(other->position().x, 4 * Easing::apply(Ease::OutQuad, 0.5f), 1e-3);
    EXPECT_EQ(obj->position().x, 0);
    frames(29);
    EXPECT_TRUE(Tweens::isRunning(keyed));
    EXPECT_LT(obj->position().y, 10);
    frames(1);  // the sixtieth frame of 1/60 s ends a one-second tween, exactly on its value
    EXPECT_FALSE(Tweens::isRunning(keyed));
    EXPECT_EQ(obj->position(), Vec3(0, 10, 0));
    EXPECT_EQ(other->position(), Vec3(4, 0, 0));

    // Easing by name or by value, and a time key in upper case.
    Tweens::moveTo(obj, {{"x", 2}, {"TIME", 0.5}, {"EaseType", "linear"}});
    Tweens::moveY(other, 2, 0.5f, {.ease = Ease::Linear});
    // 15 frames are 0.25 s, half of the 0.5 s, so a linear move from 0 to 2 stands at 1.
    frames(15);
    EXPECT_NEAR(obj->position().x, 1, 1e-4);
    EXPECT_NEAR(other->position().y, 1, 1e-4);
}

// Started from game code during a frame, a tween still lasts exactly its duration.
TEST_F(TweensTest, ATweenStartedInsideAFrameLastsItsDuration) {
    struct Starter : Component {
        // -1 means not reached yet. If the tween never completed, the difference below would be
        // negative and the test would fail.
        double startedAt = -1, endedAt = -1;
        Routine run() {
            co_await wait(0.5);
            startedAt = World::current().clock().time();
            Tweens::moveX(&gameObject(), 1, 1,
                          {.onComplete = [this] { endedAt = World::current().clock().time(); }});
        }
        void start() override { startRoutine(run()); }
    };
    auto* s = obj->addComponent<Starter>();
    world.advance(3);
    ASSERT_GT(s->startedAt, 0);
    // The tolerance is far smaller than a frame of about 0.0167 s, so losing or gaining one frame
    // at the start is noticed.
    EXPECT_NEAR(s->endedAt - s->startedAt, 1.0, 1e-6);
}

TEST_F(TweensTest, StartValueIsReadWhenTheDelayEnds) {
    // The spelling hop: up 0.5 over 0.5 s, and a second tween, started at the same moment,
    // back to where it was after a delay of 0.5 s.
    obj->setPosition({3, 1, 0});
    Tweens::moveTo(obj, {{"y", 1.5f}, {"time", 0.5f}});
    // The delay keeps this tween from replacing the one above at once, although both are keyed
    // moves. It must take its start from y = 1.5 when the delay ends; a start read now would be
    // 1.0, and the object would not glide back.
    Tweens::moveTo(obj, {{"y", 1.0f}, {"time", 0.5f}, {"delay", 0.5f}});
    frames(30);
    EXPECT_EQ(obj->position().y, 1.5f);
    // 40 frames in, the second tween is a third of the way through, so y lies strictly between its
    // two ends.
    frames(10);
    EXPECT_LT(obj->position().y, 1.5f);
    EXPECT_GT(obj->position().y, 1.0f);
    frames(20);
    EXPECT_EQ(obj->position(), Vec3(3, 1, 0));
    EXPECT_FALSE(Tweens::isTweening(obj));

    // A delayed direct tween stays put for the whole delay.
    Tweens::moveX(obj, 9, 1, {.delay = 1});
    // The delay takes all of the first 60 frames, and movement first shows in frame 61.
    frames(60);
    EXPECT_EQ(obj->position().x, 3);
    frames(1);
    EXPECT_GT(obj->position().x, 3);
}

TEST_F(TweensTest, MoveFromJumpsThereAtOnceAndSpringsBack) {
    obj->setPosition({2, 3, -1});
    Tweens::moveFrom(obj, {{"y", 10}, {"time", 1}, {"easetype", "spring"}});
    // No frame has run yet: the jump happens inside the call, and the place the object had becomes
    // the target.
    EXPECT_EQ(obj->position(), Vec3(2, 10, -1));
    float lowest = 10;
    for (int i = 0; i < 60; ++i) {
        world.step(kStep);
        lowest = std::min(lowest, obj->position().y);
    }
    // The way back is 7 units, so swinging 5% past the target would reach 3 - 0.35 = 2.65.
    EXPECT_LT(lowest, 2.9f) << "the spring swings past its place";
    EXPECT_EQ(obj->position(), Vec3(2, 3, -1));
}

TEST_F(TweensTest, LocalAndWorldPositionAndScaleAxes) {
    GameObject* parent = scene->createObject("panel");
    parent->setPosition({5, 0, 0});
    GameObject* child = parent->createChild("text");
    child->setLocalPosition({1, 1, 0});
    obj->setLocalScale({0.8f, 0.8f, 1});

    // The child stands at world x = 6 under a parent at 5. World x = 2 therefore means local x =
    // -3, and with "islocal" the same 2 means world x = 7.
    Tweens::moveTo(child, {{"x", 2}, {"time", 0}});  // world
    EXPECT_EQ(child->position().x, 2);
    EXPECT_EQ(child->localPosition(), Vec3(-3, 1, 0));
    Tweens::moveTo(child, {{"x", 2}, {"islocal", true}, {"time", 0}});
    EXPECT_EQ(child->position(), Vec3(7, 1, 0));
    Tweens::moveTo(child, {{"position", Vec3(1, 2, 3)}, {"z", 0}, {"time", 0}});
    EXPECT_EQ(child->position(), Vec3(1, 2, 0)) << "a single axis overrides the point";

    // Four tweens share the next 60 frames. The child's local y must end on 1600 although its
    // parent moves and grows meanwhile.
    Tweens::localMoveY(child, 1600, 1);
    Tweens::moveZ(parent, -2, 1);
    Tweens::scaleTo(obj, {{"x", 0}, {"time", 1}});  // the card's horizontal scale only
    Tweens::scale(parent, 2, 1);
    frames(60);
    EXPECT_EQ(child->localPosition().y, 1600);
    EXPECT_EQ(parent->position(), Vec3(5, 0, -2));
    EXPECT_EQ(obj->localScale(), Vec3(0, 0.8f, 1));
    EXPECT_EQ(parent->localScale(), Vec3(2, 2, 2));
}

TEST_F(TweensTest, ZeroDurationAppliesAndCompletesInsideTheCall) {
    TweenId id = Tweens::moveTo(
        obj, {{"position", Vec3(5.12f, 5.65f, -2)}, {"time", 0}, {"oncomplete", mark("keyed")}});
    // Id 0 means that no tween was left running; the value and the completion are both done before
    // the call returns.
    EXPECT_EQ(id, 0u);
    EXPECT_EQ(obj->position(), Vec3(5.12f, 5.65f, -2));
    EXPECT_EQ(g_done, std::vector<std::string>{"keyed"});
    Tweens::localMoveX(obj, -3, 0, {.onComplete = mark("direct")});
    EXPECT_EQ(obj->localPosition().x, -3);
    EXPECT_EQ(g_done.back(), "direct");
    // With a delay, the jump waits for it.
    Tweens::moveY(obj, 0, 0, {.delay = 0.5f});
    // 0.5 s are 30 frames, so nothing happens through frame 29 and the jump comes in frame 30.
    frames(29);
    EXPECT_EQ(obj->position().y, 5.65f);
    frames(1);
    EXPECT_EQ(obj->position().y, 0);
    EXPECT_EQ(Tweens::runningCount(), 0);
}

TEST_F(TweensTest, CompletionsRunInStartOrderAndMayStartTweensAndDestroyObjects) {
    GameObject* b = scene->createObject("b");
    GameObject* c = scene->createObject("c");
    // The callbacks hold the test's local variables by reference, which works because they all
    // run, or are dropped, before the test body ends.
    Tweens::moveX(obj, 1, 1, {.onComplete = [&] {
                      g_done.push_back("a");
                      // Chained: runs from the next frame.
                      Tweens::moveX(obj, 2, 0.5f, {.onComplete = mark("a again")});
                  }});
    Tweens::moveX(b, 1, 0.5f, {.onComplete = mark("b")});
    Tweens::moveX(c, 1, 1, {.onComplete = [&] {
                      g_done.push_back("c");
                      GameObject::destroy(c);
                      Tweens::kill(b);  // nothing left to kill: harmless
                  }});
    Tweens::scaleX(c, 3, 2, {.onComplete = mark("c scale")});  // dies with its object
    frames(60);
    // "b" ends in frame 30. The other two end together in frame 60, where the order they were
    // started in decides.
    EXPECT_EQ(g_done, (std::vector<std::string>{"b", "a", "c"}));
    // Still exactly 1: the tween chained in the completion has not advanced in the frame that
    // started it.
    EXPECT_EQ(obj->position().x, 1);
    frames(1);
    EXPECT_GT(obj->position().x, 1);
    // Runs to frame 151, past frame 120 where "c scale" would have completed had it outlived its
    // object.
    frames(90);
    EXPECT_EQ(g_done, (std::vector<std::string>{"b", "a", "c", "a again"}));
    EXPECT_EQ(obj->position().x, 2);
    EXPECT_EQ(Tweens::runningCount(), 0);
}

TEST_F(TweensTest, DestroyedObjectIsDroppedAndKillStopsWithoutCompletion) {
    GameObject* doomed = scene->createObject("doomed");
    GameObject* child = doomed->createChild("label");
    Tweens::moveY(doomed, 5, 1, {.onComplete = mark("doomed")});
    Tweens::shakePosition(child, 1, {1, 0, 0}, 10, {.onComplete = mark("label")});
    frames(10);
    // Destroying the parent also takes the child, so the shake on the child is dropped too, and
    // neither completion is called.
    GameObject::destroy(doomed);
    frames(60);
    EXPECT_TRUE(g_done.empty());
    EXPECT_EQ(Tweens::runningCount(), 0);

    const TweenId id = Tweens::moveX(obj, 5, 1, {.onComplete = mark("killed")});
    Tweens::scaleY(obj, 5, 1, {.onComplete = mark("killed too")});
    EXPECT_TRUE(Tweens::isRunning(id));
    EXPECT_TRUE(Tweens::isTweening(obj));
    frames(10);
    const float x = obj->position().x;
    // Returns the number of tweens stopped. Killing leaves the object where it is, without jumping
    // to the end or calling completions.
    EXPECT_EQ(Tweens::kill(obj), 2);
    EXPECT_FALSE(Tweens::isRunning(id));
    EXPECT_FALSE(Tweens::isTweening(obj));
    frames(60);
    EXPECT_EQ(obj->position().x, x);
    EXPECT_TRUE(g_done.empty());

    const TweenId one = Tweens::moveX(obj, 0, 1);
    Tweens::kill(one);
    Tweens::kill(one);  // twice, and a stale id later: harmless
    frames(2);
    EXPECT_FALSE(Tweens::isRunning(one));
    Tweens::kill(id);
    // Neither the killed move towards 0 nor the stale ids have shifted the object.
    EXPECT_EQ(obj->position().x, x);
}

TEST_F(TweensTest, AKeyedTweenReplacesARunningKeyedTweenOfTheSameKind) {
    GameObject* other = scene->createObject("other");
    Tweens::moveTo(obj, {{"y", 10}, {"time", 2}, {"oncomplete", mark("replaced")}});
    Tweens::scaleTo(obj, {{"x", 2}, {"time", 2}});  // another kind: keeps running
    frames(30);
    Tweens::moveTo(obj, {{"y", -10}, {"time", 0.5f}});
    // Frame 150 lies past frame 120, where the first move would have landed on 10 had it not been
    // replaced. Its completion must not run either.
    frames(120);
    EXPECT_EQ(obj->position().y, -10) << "the older move must not land last";
    EXPECT_EQ(obj->localScale().x, 2);
    EXPECT_TRUE(g_done.empty());

    // Direct tweens do not replace each other: the later one wins while both run.
    Tweens::localMoveY(other, 1600, 1);
    frames(30);
    // Starts halfway through the move to 1600. The two overlap for 30 frames, then this one runs
    // alone and ends on 0.
    Tweens::localMoveY(other, 0, 1);
    frames(60);
    EXPECT_EQ(other->localPosition().y, 0);
}

TEST_F(TweensTest, NamedCompletionGoesToComponentsThatDeclareIt) {
    auto* notice = obj->addComponent<TweenNotice>();
    (void)notice;
    GameObject* manager = scene->createObject("manager");
    manager->addComponent<TweenNotice>();
    GameObject* bare = scene->createObject("bare");

    // With no "oncompletetarget" the operation is looked up on the tweened object itself.
    Tweens::moveTo(obj, {{"x", 1}, {"time", 0.5f}, {"oncomplete", "goHere"}});
    // Here the notice goes to the manager and not to the object being scaled, and 4 is handed to
    // land.
    Tweens::scaleTo(bare, {{"x", 1.3f},
                           {"time", 0.5f},
                           {"oncomplete", "land"},
                           {"oncompletetarget", manager},
                           {"oncompleteparams", 4}});
    LogCapture log;
    // An object without that operation: nothing happens at completion.
    Tweens::moveTo(bare, {{"x", 1}, {"time", 0.5f}, {"oncomplete", "goHere"}});
    frames(30);
    EXPECT_EQ(g_done, (std::vector<std::string>{"piece goHere", "manager land 4"}));
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(TweensTest, ShakeSwingsAroundItsPlaceAndComesBack) {
    obj->setLocalPosition({1, 2, 0});
    Tweens::shakePosition(obj, 0.5f, {1, 0, 0}, 10, {.onComplete = mark("shaken")});
    float widest = 0;
    // Stops one frame before the end of the 0.5 s, to measure the swings while the shake is still
    // running.
    for (int i = 0; i < 29; ++i) {
        world.step(kStep);
        const Vec3 p = obj->localPosition();
        widest = std::max(widest, std::fabs(p.x - 1));
        EXPECT_LE(std::fabs(p.x - 1), 1.0001f);
        // The strength is zero on y, so this axis must not change at all, not even by rounding.
        EXPECT_EQ(p.y, 2);
    }
    EXPECT_GT(widest, 0.8f) << "no fade-out: the swings keep their strength";
    EXPECT_TRUE(g_done.empty());
    // Frame 30 puts the object back exactly on its place and then reports completion.
    world.step(kStep);
    EXPECT_EQ(obj->localPosition(), Vec3(1, 2, 0));
    EXPECT_EQ(g_done, std::vector<std::string>{"shaken"});
}

TEST_F(TweensTest, BadValuesLogAndFallBackToDefaults) {
    LogCapture log;
    Tweens::moveTo(obj, {{"x", 3}, {"time", "soon"}, {"easetype", "wobble"}});
    EXPECT_TRUE(log.contains("time"));
    EXPECT_TRUE(log.contains("wobble"));
    // "soon" is not a number, so the default of one second applies: short of the target after 59
    // frames, on it after 60.
    frames(59);
    EXPECT_LT(obj->position().x, 3);
    frames(1);
    EXPECT_EQ(obj->position().x, 3);
    // A null object starts nothing and gives id 0.
    EXPECT_EQ(Tweens::moveX(nullptr, 1, 1), 0u);
}

// The engine outlives Worlds: tests, scene reloads and the host each make their own.
TEST(TweensWorldsTest, TweensEndWithTheirWorldAndWorkInTheNext) {
    // Declared outside both worlds because the callbacks refer to it. It ends at 1, which shows
    // that the ten-second tween of the first world was dropped without completing.
    int completions = 0;
    {
        World first;
        Scene* scene = first.scenes().activate(std::make_unique<Scene>("One"));
        GameObject* obj = scene->createObject("o");
        Tweens::moveX(obj, 1, 10, {.onComplete = [&] { ++completions; }});
        first.step(kStep);
        EXPECT_EQ(Tweens::runningCount(), 1);
    }
    EXPECT_EQ(Tweens::runningCount(), 0);
    World second;
    Scene* scene = second.scenes().activate(std::make_unique<Scene>("Two"));
    GameObject* obj = scene->createObject("o");
    Tweens::moveX(obj, 1, 0.5f, {.onComplete = [&] { ++completions; }});
    second.advance(0.5);
    EXPECT_EQ(obj->position().x, 1);
    EXPECT_EQ(completions, 1);
}

}  // namespace
