/*
 * Checks the callback list Hook: call order, duplicates, removal, changes made by a handler during
 * a raise, and targets that have been freed. Handlers append text to one shared vector, which the
 * tests compare as a whole, so an extra call fails as surely as a missing one. The fixture empties
 * that vector before each test and gives it a new World with one active scene to hold the
 * adapters.
 */
#include "engine/core/Hook.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

using namespace wp;

namespace {

std::vector<std::string> g_calls;

struct Adapter : Component {
    std::string tag;
    void onClosed() { g_calls.push_back(tag + " closed"); }
    void onLoaded(bool ok) { g_calls.push_back(tag + (ok ? " loaded" : " failed")); }
};

struct HookTest : ::testing::Test {
    World world;
    Scene* scene = world.scenes().activate(std::make_unique<Scene>("Test"));
    Adapter* make(const std::string& tag) {
        auto* a = scene->createObject(tag)->addComponent<Adapter>();
        a->tag = tag;
        return a;
    }
    void SetUp() override { g_calls.clear(); }
};

TEST_F(HookTest, RaisesInOrderAndRemovesByEqualityOrId) {
    Hook<> closed{"AdsClosed"};
    closed.raise();  // empty: nothing happens

    Adapter* a = make("a");
    Adapter* b = make("b");
    closed.add(a, &Adapter::onClosed);
    // A lambda has no target and method to compare by, so the id returned here is what the later
    // remove uses.
    const Hook<>::Id id = closed.add([] { g_calls.push_back("lambda"); });
    closed.add(b, &Adapter::onClosed);
    closed.add(a, &Adapter::onClosed);  // already there: no second call
    closed.raise();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a closed", "lambda", "b closed"}));

    g_calls.clear();
    closed.remove(a, &Adapter::onClosed);
    closed.remove(id);
    EXPECT_FALSE(closed.contains(a, &Adapter::onClosed));
    closed.raise();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"b closed"}));

    Hook<bool> loaded{"InterstitialLoaded"};
    loaded.add(a, &Adapter::onLoaded);
    loaded.raise(false);
    EXPECT_EQ(g_calls.back(), "a failed");
}

TEST_F(HookTest, HandlersMayChangeTheHookWhileItIsRaised) {
    Hook<> hook{"h"};
    Adapter* a = make("a");
    Adapter* b = make("b");
    Adapter* c = make("c");
    hook.add([&] {
        g_calls.push_back("first");
        hook.remove(b, &Adapter::onClosed);  // later in the list: not called in this raise
        hook.add(c, &Adapter::onClosed);     // called from the next raise on
    });
    hook.add(b, &Adapter::onClosed);
    hook.add(a, &Adapter::onClosed);
    hook.raise();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"first", "a closed"}));
    g_calls.clear();
    // The lambda runs again: b is already gone, and adding c a second time changes nothing, so c
    // is called once.
    hook.raise();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"first", "a closed", "c closed"}));
}

TEST_F(HookTest, AFreedTargetIsDroppedNotCalled) {
    Hook<> hook{"VideoClosed"};
    GameObject* obj = scene->createObject("gone");
    auto* gone = obj->addComponent<Adapter>();
    hook.add(gone, &Adapter::onClosed);
    Adapter* a = make("a");
    hook.add(a, &Adapter::onClosed);
    GameObject::destroy(obj);
    // destroy only asks; the step ends the frame and frees the component, leaving the hook with a
    // dead target.
    world.step(1.0 / 60);
    LogCapture log;
    // The raise skips the dead target, logs the hook's name and drops the entry, so the size falls
    // from 2 to 1.
    hook.raise();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a closed"}));
    EXPECT_TRUE(log.contains("VideoClosed"));
    EXPECT_EQ(hook.size(), 1u);
}

}  // namespace
