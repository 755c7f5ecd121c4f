/*
 * Tests scene loading, single-instance components and the component registry with scenes built by
 * hand. A FakeSource handed to the world's scene manager returns a FakeJob for a load; the manager
 * steps the job through its slices and takes the finished scene from it. World::step drives
 * asynchronous loads, loads asked for during a frame and the removal of destroyed objects, so the
 * checks depend on how many steps have run. The registry test needs no world: it makes a Knobs
 * component by name and reaches its fields and operations through the registered type.
 */
#include <gtest/gtest.h>

#include "engine/core/FieldValue.h"
#include "engine/core/Log.h"
#include "engine/core/SingleInstance.h"
#include "engine/core/World.h"

using namespace wp;

namespace {

// Builds scenes by hand in a fixed number of slices.
struct FakeJob : SceneBuildJob {
    std::string name;
    int slices = 0, done = 0;
    // True means the scene is complete: with 4 slices, the fourth call.
    bool step() override { return ++done >= slices; }
    // Needs a slice count above zero, which FakeSource sets before handing the job out. After one
    // of 4 slices it gives 0.25.
    float progress() const override { return float(done) / float(slices); }
    std::unique_ptr<Scene> take() override {
        auto s = std::make_unique<Scene>(name);
        s->createObject(name + "Root");
        return s;
    }
};
struct FakeSource : SceneSource {
    std::unique_ptr<SceneBuildJob> begin(const std::string& name) override {
        // A null job stands for an unknown scene and makes the load fail.
        if (name == "Missing") return nullptr;
        auto j = std::make_unique<FakeJob>();
        j->name = name;
        j->slices = 4;
        return j;
    }
};

TEST(SceneManagerTest, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    World world;
    FakeSource source;
    world.scenes().setSource(&source);
    // Outside a frame the load is complete when the call returns, so the active scene can be
    // checked at once.
    world.scenes().loadScene("First");
    ASSERT_EQ(world.scenes().activeScene()->name(), "First");

    auto op = world.scenes().loadSceneAsync("Second");
    op->setAllowSceneActivation(false);
    std::vector<float> seen;
    for (int i = 0; i < 8; ++i) {
        world.step(1.0 / 60);
        seen.push_back(op->progress());
    }
    // Building fills the first 0.9 of the progress: one slice of four gives 0.9 * 0.25 = 0.225.
    // The fourth frame reaches 0.9, and the remaining four of the 8 stay there because activation
    // is held back.
    EXPECT_FLOAT_EQ(seen[0], 0.9f * 0.25f);
    EXPECT_FLOAT_EQ(seen.back(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(world.scenes().activeScene()->name(), "First");

    op->setAllowSceneActivation(true);
    // Allowing activation does nothing by itself; the scene changes in the next step, and only
    // then does progress reach 1.
    world.step(1.0 / 60);
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.f);
    EXPECT_EQ(world.scenes().activeScene()->name(), "Second");
    EXPECT_NE(GameObject::find("SecondRoot"), nullptr);
    EXPECT_EQ(GameObject::find("FirstRoot"), nullptr);

    LogCapture log;
    EXPECT_FALSE(world.scenes().loadScene("Missing"));
    // The asynchronous form still returns an operation for an unknown scene; the failure is read
    // from it.
    EXPECT_TRUE(world.scenes().loadSceneAsync("Missing")->failed());
}

// One slice a frame by default; with a time budget a frame goes on building while it has
// time left (here every slice fits), and the scene is still activated on a later frame.
TEST(SceneManagerTest, ALoadBudgetBuildsManySlicesInOneFrame) {
    struct Case {
        double budget;
        float progressAfterOneFrame;
    };
    // Budget 0 builds one slice in the frame, 0.225; with 10.0 all four fit, giving 0.9, yet the
    // operation is not done.
    for (const Case c : {Case{0, 0.9f * 0.25f}, Case{10.0, 0.9f}}) {
        SCOPED_TRACE(c.budget);
        World world;
        FakeSource source;
        world.scenes().setSource(&source);
        world.scenes().setLoadBudget(c.budget);
        auto op = world.scenes().loadSceneAsync("Second");
        world.step(1.0 / 60);
        EXPECT_FLOAT_EQ(op->progress(), c.progressAfterOneFrame);
        EXPECT_FALSE(op->isDone());
    }
}

TEST(SceneManagerTest, ALoadAskedForDuringAFrameHappensAtItsEnd) {
    World world;
    FakeSource source;
    world.scenes().setSource(&source);
    world.scenes().loadScene("First");
    // The loader dies with its scene, so what it saw is kept outside it.
    static bool sawOwnSceneAfterAsking = false;
    struct Loader : Component {
        void update(float) override {
            World::current().scenes().loadScene("Second");
            // Read right after the request: the old scene must stay active until the frame is
            // over, since its components are still being updated.
            sawOwnSceneAfterAsking = World::current().scenes().activeScene()->name() == "First";
        }
    };
    world.scenes().activeScene()->createObject("L")->addComponent<Loader>();
    world.step(1.0 / 60);
    EXPECT_TRUE(sawOwnSceneAfterAsking);
    EXPECT_EQ(world.scenes().activeScene()->name(), "Second");
}

struct Solo : Component, SingleInstance<Solo> {
    int value = 0;
    void awake() override {
        // When another instance already holds the claim, awake must stop here before it sets
        // anything up.
        if (!claimInstance()) return;
        value = 7;
    }
};

TEST(SceneManagerTest, ASecondSingleInstanceDestroysItsOwnObject) {
    World world;
    Scene* s = world.scenes().activate(std::make_unique<Scene>("S"));
    auto* first = s->createObject("First")->addComponent<Solo>();
    s->createObject("Second")->addComponent<Solo>();
    // The second object is only marked for destruction by its failed claim; the step is what
    // removes it from the scene.
    world.step(1.0 / 60);
    EXPECT_EQ(Solo::Instance, first);
    EXPECT_EQ(s->find("Second"), nullptr);
    GameObject::destroy(&first->gameObject());
    world.step(1.0 / 60);
    // Destroying the holder clears Instance, which is what lets the third object claim it as soon
    // as its component is added.
    EXPECT_EQ(Solo::Instance, nullptr);
    auto* third = s->createObject("Third")->addComponent<Solo>();
    EXPECT_EQ(Solo::Instance, third);
}

struct Knobs : Component {
    int count = 0;
    float speed = 0;
    std::string label;
    std::vector<std::string> words;
    Vec3 where;
    ObjectRef target;
    int lastArg = -1;
    std::string lastText;
    // Changes the same count that is registered as a field, so the final value shows both ways in
    // working on one member.
    void press() { ++count; }
    void pick(int i) { lastArg = i; }
    void say(std::string s) { lastText = std::move(s); }
};

}  // namespace

// The names given here are the keys for lookup, and a field's or operation's accepted value
// follows from the member's type: press takes nothing, pick an int, say a string.
WP_COMPONENT(Knobs, t) {
    t.field("count", &Knobs::count)
        .field("speed", &Knobs::speed)
        .field("label", &Knobs::label)
        .field("words", &Knobs::words)
        .field("where", &Knobs::where)
        .field("target", &Knobs::target);
    t.op("press", &Knobs::press).op("pick", &Knobs::pick).op("say", &Knobs::say);
}

namespace {

TEST(ComponentRegistryTest, FieldsAndOperationsAreReachableByName) {
    const ComponentType* t = ComponentRegistry::instance().find("Knobs");
    ASSERT_NE(t, nullptr);
    auto made = t->make();
    // The cast is valid because the type found under "Knobs" makes Knobs objects.
    auto& k = static_cast<Knobs&>(*made);
    FieldContext ctx;
    nlohmann::json fields = {{"count", 3},          {"speed", 1.5},    {"label", "hi"},
                             {"words", {"a", "b"}}, {"where", {1, 2}}, {"target", "A/B"}};
    // Each setter returns whether it accepted the JSON value.
    for (auto& [key, value] : fields.items()) EXPECT_TRUE(t->fields.at(key)(k, value, ctx)) << key;
    EXPECT_EQ(k.count, 3);
    EXPECT_FLOAT_EQ(k.speed, 1.5f);
    EXPECT_EQ(k.words, (std::vector<std::string>{"a", "b"}));
    // Two numbers are enough for a Vec3; z stays 0.
    EXPECT_EQ(k.where, Vec3(1, 2, 0));
    // A reference to another object is not resolved when the field is set. Its path is queued in
    // the context, to be looked up once the objects exist.
    ASSERT_EQ(ctx.pendingRefs.size(), 1u);
    EXPECT_EQ(ctx.pendingRefs[0].first, "A/B");
    // A refused value leaves the field alone: count is still 3, as the later total of 4 shows.
    EXPECT_FALSE(t->fields.at("count")(k, "three", ctx)) << "a wrong value type is refused";
    EXPECT_EQ(made->typeName(), "Knobs");

    LogCapture log;
    auto& reg = ComponentRegistry::instance();
    EXPECT_TRUE(reg.call(k, "press"));
    EXPECT_TRUE(reg.call(k, "pick", 4));
    EXPECT_TRUE(reg.call(k, "say", std::string("go")));
    EXPECT_FALSE(reg.call(k, "pick", std::string("x")));
    EXPECT_FALSE(reg.call(k, "nothing"));
    EXPECT_EQ(k.count, 4) << "3 from the scene, one press";
    EXPECT_EQ(k.lastArg, 4);
    EXPECT_EQ(k.lastText, "go");
    // One line for each of the two refused calls, the wrong argument type and the unknown
    // operation; the three accepted calls log nothing.
    EXPECT_EQ(log.lines().size(), 2u);
}

}  // namespace
