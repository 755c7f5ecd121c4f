/*
 * Checks when coroutines owned by a component resume and what ends them. Timeline's routines
 * record each point they reach with the world clock's time; the tests start them, move the world
 * in steps of a sixtieth of a second and compare the marks. A routine runs at once up to its first
 * wait, and later resumes happen inside world steps. Its life is tied to its owner, so stopping
 * it, or deactivating or destroying the object, ends it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

using namespace wp;

namespace {

struct Timeline : Component {
    std::vector<std::pair<std::string, double>> marks;
    void mark(const std::string& what) {
        marks.emplace_back(what, World::current().clock().time());
    }

    Routine sequence() {
        mark("begin");
        co_await wait(0.5);
        mark("half");
        co_await nextFrame();
        mark("frame");
        // Awaiting another routine runs it to its end before this one goes on, so "inner" is
        // marked before "after inner".
        co_await inner();
        mark("after inner");
    }
    Routine inner() {
        co_await wait(1.0);
        mark("inner");
    }
    Routine forever() {
        for (;;) {
            co_await nextFrame();
            mark("tick");
        }
    }
    Routine deactivateSelf() {
        co_await wait(0.1);
        // Deactivation does not cut off the code that is already running; the routine ends at the
        // following co_await, so the last mark is not reached.
        gameObject().setActive(false);
        mark("still runs to the next wait");
        co_await wait(0.1);
        mark("never");
    }
};

constexpr double kStep = 1.0 / 60;

struct RoutineTest : ::testing::Test {
    // Members are initialised in the order they are declared: the scene needs the world, and the
    // timeline needs the scene.
    World world;
    Scene* scene = world.scenes().activate(std::make_unique<Scene>("Test"));
    Timeline* t = scene->createObject("T")->addComponent<Timeline>();
};

TEST_F(RoutineTest, WaitsResumeAtTheFirstFrameBoundaryAfterTheirTime) {
    t->startRoutine(t->sequence());
    ASSERT_EQ(t->marks.size(), 1u) << "a routine runs at once up to its first wait";
    world.advance(3.0);
    ASSERT_EQ(t->marks.size(), 5u);
    EXPECT_EQ(t->marks[1].first, "half");
    // 0.5 s is 30 steps of 1/60 s. nextFrame then adds one step, and the inner wait of 1.0 s ends
    // at 1.5 s plus that step.
    EXPECT_NEAR(t->marks[1].second, 0.5, 1e-9);
    EXPECT_EQ(t->marks[2].first, "frame");
    EXPECT_NEAR(t->marks[2].second, 0.5 + kStep, 1e-9);
    EXPECT_EQ(t->marks[3].first, "inner");
    EXPECT_NEAR(t->marks[3].second, 1.5 + kStep, 1e-9);
    EXPECT_EQ(t->marks[4].first, "after inner");
    EXPECT_NEAR(t->marks[4].second, 1.5 + kStep, 1e-9) << "the caller goes on in the same frame";
}

TEST_F(RoutineTest, StopAndDeactivationEndRoutines) {
    RoutineHandle h = t->startRoutine(t->forever());
    // Each step resumes nextFrame once, so three steps leave three ticks.
    world.advance(3 * kStep);
    EXPECT_EQ(t->marks.size(), 3u);
    EXPECT_TRUE(t->isRoutineRunning(h));
    t->stopRoutine(h);
    EXPECT_FALSE(t->isRoutineRunning(h));
    world.advance(3 * kStep);
    EXPECT_EQ(t->marks.size(), 3u);

    t->marks.clear();
    t->startRoutine(t->forever());
    t->gameObject().setActive(false);
    // Switching the object on again does not bring its routines back, and the world's routine
    // count confirms that none is left.
    t->gameObject().setActive(true);
    world.advance(3 * kStep);
    EXPECT_TRUE(t->marks.empty()) << "deactivation ends the routines of the object";
    EXPECT_EQ(world.routines().count(), 0u);
}

TEST_F(RoutineTest, ARoutineThatDeactivatesItsOwnObjectEndsAtItsNextWait) {
    t->startRoutine(t->deactivateSelf());
    world.advance(1.0);
    ASSERT_EQ(t->marks.size(), 1u);
    EXPECT_EQ(t->marks[0].first, "still runs to the next wait");
}

TEST_F(RoutineTest, DestroyingTheOwnerEndsItsRoutinesAndAnInactiveObjectStartsNone) {
    t->startRoutine(t->forever());
    GameObject::destroy(&t->gameObject());
    world.advance(5 * kStep);
    EXPECT_EQ(world.routines().count(), 0u);

    auto* other = scene->createObject("Off")->addComponent<Timeline>();
    other->gameObject().setActive(false);
    // A handle of 0 means that no routine was started.
    EXPECT_EQ(other->startRoutine(other->forever()), 0u);
}

TEST_F(RoutineTest, ARoutineStartedDuringAFrameWaitsForTheNextOne) {
    struct Starter : Component {
        Timeline* target = nullptr;
        bool done = false;
        void update(float) override {
            // update runs in both steps below, so the flag limits it to one start.
            if (!done) target->startRoutine(target->forever());
            done = true;
        }
    };
    scene->createObject("S")->addComponent<Starter>()->target = t;
    // The routine starts during this step's update, so its first nextFrame resumes in the second
    // step, which gives one tick.
    world.step(kStep);
    EXPECT_TRUE(t->marks.empty());
    world.step(kStep);
    EXPECT_EQ(t->marks.size(), 1u);
}

}  // namespace
