/*
 * Checks when components wake, start, update and are torn down, and how activity, transforms, name
 * lookup and scene changes act on the object tree. Probes append each callback to a shared vector,
 * and tests often clear it midway so that a comparison covers just the calls caused by the next
 * action. Work deferred to the end of a frame, such as destruction, needs a world step before its
 * effects show. The last tests use no fixture and build their own World, so the one that reads the
 * vector clears it itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

using namespace wp;

namespace {

std::vector<std::string> g_calls;

struct Probe : Component {
    std::string tag;
    explicit Probe(std::string t = "p") : tag(std::move(t)) {}
    void awake() override { g_calls.push_back(tag + ".awake"); }
    void onEnable() override { g_calls.push_back(tag + ".onEnable"); }
    void start() override { g_calls.push_back(tag + ".start"); }
    void update(float) override { g_calls.push_back(tag + ".update"); }
    void onDisable() override { g_calls.push_back(tag + ".onDisable"); }
    void onDestroy() override { g_calls.push_back(tag + ".onDestroy"); }
};

struct LifecycleTest : ::testing::Test {
    World world;
    Scene* scene = nullptr;
    void SetUp() override {
        g_calls.clear();
        scene = world.scenes().activate(std::make_unique<Scene>("Test"));
    }
};

TEST_F(LifecycleTest, MomentsRunInOrderAndDestructionWaitsForTheEndOfTheFrame) {
    GameObject* obj = scene->createObject("A");
    obj->addComponent<Probe>("a");
    // Adding to an active object wakes and enables the component at once, while start waits for
    // the first step.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.awake", "a.onEnable"}));
    world.step(1.0 / 60);
    world.step(1.0 / 60);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.awake", "a.onEnable", "a.start", "a.update",
                                                 "a.update"}));
    g_calls.clear();

    struct Destroyer : Component {
        GameObject* victim;
        explicit Destroyer(GameObject* v) : victim(v) {}
        void update(float) override {
            GameObject::destroy(victim);
            g_calls.push_back("destroy asked");
        }
    };
    scene->createObject("B")->addComponent<Destroyer>(obj);
    world.step(1.0 / 60);  // Destroyer starts; the victim still updates this frame
    // A was created before B, so its update comes before the request. The teardown calls come
    // after it, in the same step.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.update", "destroy asked", "a.onDisable",
                                                 "a.onDestroy"}));
    EXPECT_EQ(scene->find("A"), nullptr);
}

TEST_F(LifecycleTest, NestedActivationFollowsTheHierarchy) {
    GameObject* parent = scene->createObject("Parent");
    // The parent is switched off before the probe is added; on an active branch, addComponent
    // would wake it immediately.
    parent->setActive(false);
    GameObject* child = parent->createChild("Child");
    child->addComponent<Probe>("c");
    EXPECT_TRUE(g_calls.empty()) << "an inactive branch does not wake";
    // activeSelf reports the object's own flag, while activeInHierarchy also needs active
    // ancestors.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());

    parent->setActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c.awake", "c.onEnable"}));

    g_calls.clear();
    child->setActive(false);
    // Only a change of the effective state raises callbacks, so neither parent call adds an entry
    // here.
    parent->setActive(false);  // child already inactive: nothing more
    parent->setActive(true);   // child stays inactive
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c.onDisable"}));

    g_calls.clear();
    child->setActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c.onEnable"})) << "awake runs only once";
}

TEST_F(LifecycleTest, WorldPositionAndScaleComposeThroughParents) {
    GameObject* parent = scene->createObject("Parent");
    parent->setLocalPosition({2, 3, 1});
    parent->setLocalScale({2, 2, 1});
    GameObject* child = parent->createChild("Child");
    child->setLocalPosition({1, -1, 0.5f});
    // Parent position plus scale times local position: x = 2 + 2*1 = 4, y = 3 + 2*(-1) = 1, z = 1
    // + 1*0.5 = 1.5.
    EXPECT_EQ(child->position(), Vec3(4, 1, 1.5f));
    EXPECT_EQ(child->worldScale(), Vec3(2, 2, 1));

    child->setPosition({0, 0, 0});
    // Setting a world position solves the same sum backwards: (0 - 2) / 2 = -1, (0 - 3) / 2 =
    // -1.5, (0 - 1) / 1 = -1.
    EXPECT_EQ(child->localPosition(), Vec3(-1, -1.5f, -1));

    // With true, the world position and scale survive the move. The child becomes a scene root, so
    // its path is just its own name.
    child->setParent(nullptr, true);
    EXPECT_EQ(child->position(), Vec3(0, 0, 0));
    EXPECT_EQ(child->worldScale(), Vec3(2, 2, 1));
    EXPECT_EQ(scene->findPath("Child"), child);
}

TEST_F(LifecycleTest, FindByNameSeesActiveObjectsOfEveryLoadedSceneAndKeptOnes) {
    GameObject* kept = scene->createObject("Kept");
    // This moves the object out of the test scene, which is why it outlives the activation of
    // "Next" below.
    world.scenes().dontDestroyOnLoad(kept);
    GameObject* hidden = scene->createObject("Hidden");
    hidden->setActive(false);
    scene->createObject("Holder")->createChild("Deep");

    EXPECT_EQ(GameObject::find("Kept"), kept);
    EXPECT_NE(GameObject::find("Deep"), nullptr);
    EXPECT_EQ(GameObject::find("Hidden"), nullptr);
    EXPECT_EQ(GameObject::findIncludingInactive("Hidden"), hidden);

    world.scenes().activate(std::make_unique<Scene>("Next"));
    EXPECT_EQ(GameObject::find("Kept"), kept);
    EXPECT_EQ(GameObject::find("Deep"), nullptr);
}

TEST_F(LifecycleTest, UnloadingASceneDisablesAndDestroysEverythingInIt) {
    scene->createObject("A")->addComponent<Probe>("a");
    GameObject* k = scene->createObject("K");
    k->addComponent<Probe>("k");
    world.scenes().dontDestroyOnLoad(k);
    // Cleared after the move, so only calls caused by the scene change are compared. The k probe
    // must be missing from them, as its object is no longer in the old scene.
    g_calls.clear();
    world.scenes().activate(std::make_unique<Scene>("Next"));
    // The teardown has already run when activate returns; no step is needed.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.onDisable", "a.onDestroy"}));
}

TEST_F(LifecycleTest, DisablingAComponentStopsItsUpdates) {
    auto* p = scene->createObject("A")->addComponent<Probe>("a");
    world.step(0.016);
    // Drops the wake, start and first update calls, so the step taken while disabled would show up
    // as an extra "a.update".
    g_calls.clear();
    p->setEnabled(false);
    world.step(0.016);
    p->setEnabled(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.onDisable", "a.onEnable"}));
}

}  // namespace

namespace {

// Changes the scene's list of roots from inside awake, while the activation is still waking those
// roots.
struct KeepsItself : Component {
    void awake() override { World::current().scenes().dontDestroyOnLoad(&gameObject()); }
};

TEST(SceneActivationTest, ARootMovedToTheKeptSceneWhileWakingDoesNotSkipTheNextRoot) {
    World world;
    g_calls.clear();
    // The scene is filled before it is activated, so its components wake during activate and not
    // in addComponent.
    auto scene = std::make_unique<Scene>("Built");
    scene->createObject("Service")->addComponent<KeepsItself>();
    scene->createObject("Next")->addComponent<Probe>("next");
    world.scenes().activate(std::move(scene));
    EXPECT_EQ(g_calls, (std::vector<std::string>{"next.awake", "next.onEnable"}));
    EXPECT_EQ(world.scenes().keptScene().roots().size(), 1u);
}

TEST(SceneActivationTest, FindSkipsAnObjectDestroyedThisFrame) {
    World world;
    Scene* s = world.scenes().activate(std::make_unique<Scene>("S"));
    GameObject* doomed = s->createObject("Twin");
    GameObject* kept = s->createObject("Twin");
    // No step follows, so the first twin is still waiting for its destruction when find passes
    // over it.
    GameObject::destroy(doomed);
    EXPECT_EQ(GameObject::find("Twin"), kept);
}

}  // namespace
