/*
 * Builds scenes and prefabs from JSON files and checks the objects that result. A test writes its
 * files, loads a scene by name through the World's scenes, and inspects the active scene or the
 * log. A probe component records its fields at awake, which proves that values and references are
 * set before any component wakes. Further tests cover strict failures, prefab overrides, kept
 * roots and loading in slices, and the last one builds the real content.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/content/ContentSceneSource.h"
#include "engine/content/Prefab.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "support/TempContent.h"

using namespace wp;
using nlohmann::json;

namespace {

// A component with one field of each kind a scene sets; it notes what it saw at awake.
struct SceneProbe : Component {
    int count = 0;
    std::string label;
    ObjectRef target;
    // Differs from the default count of 0, so a probe that never woke is not mistaken for one that
    // saw an unset field.
    int countAtAwake = -1;
    GameObject* targetAtAwake = nullptr;
    // Takes copies, because the fields alone could not show later whether they were set before or
    // after this call.
    void awake() override {
        countAtAwake = count;
        targetAtAwake = target.get();
    }
};

}  // namespace

// The names given here are the keys a scene file may use for this component. Any other key is
// reported as an unknown field, so a renamed key breaks the files that use it.
WP_COMPONENT(SceneProbe, t) {
    t.field("count", &SceneProbe::count)
        .field("label", &SceneProbe::label)
        .field("target", &SceneProbe::target);
}

namespace {

struct SceneLoadingTest : ::testing::Test {
    test::TempContent content;
    World world;
    // Declared after the world because it takes the world's scenes: it is built after them and
    // destroyed before them.
    ContentSceneSource source{world.scenes()};

    void scene(const std::string& name, const json& j) {
        content.writeJson("scenes/" + name + ".json", j);
    }
};

}  // namespace

TEST_F(SceneLoadingTest, BuildsObjectsTransformsCameraAndReferences) {
    scene(
        "Main",
        {{"camera", {{"center", {5.12, 3.84}}, {"halfHeight", 3.84}, {"clear", {0.1, 0.2, 0.3}}}},
         {"objects",
          {{{"name", "GameCanvas"}, {"children", {{{"name", "ScoreText"}, {"position", {1, 2}}}}}},
           {{"name", "GameManager"},
            {"position", {1, 2, 3}},
            {"scale", {2, 3}},
            {"rotation", 90},
            {"components",
             {{{"type", "SceneProbe"},
               {"count", 7},
               {"label", "x"},
               {"target", "GameCanvas/ScoreText"}}}}},
           {{"name", "Hidden"},
            {"active", false},
            {"components", {{{"type", "SceneProbe"}, {"enabled", false}}}}}}}});
    ASSERT_TRUE(world.scenes().loadScene("Main"));
    Scene* s = world.scenes().activeScene();
    // Three objects are listed, and the camera block adds a root of its own in front of them.
    ASSERT_EQ(s->roots().size(), 4u);

    GameObject* cam = s->roots()[0].get();
    EXPECT_EQ(cam->name(), "Main Camera");
    EXPECT_EQ(cam->position(), Vec3(5.12f, 3.84f, 0));
    ASSERT_NE(cam->getComponent<Camera>(), nullptr);
    EXPECT_FLOAT_EQ(cam->getComponent<Camera>()->halfHeight, 3.84f);
    // The file gives three colour parts, and the missing alpha is filled in as 1.
    EXPECT_EQ(cam->getComponent<Camera>()->clear, (Color{0.1f, 0.2f, 0.3f, 1}));

    GameObject* gm = s->findPath("GameManager");
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(gm->localPosition(), Vec3(1, 2, 3));
    // A scale of two numbers leaves z at 1, whereas a position of two numbers leaves z at 0.
    EXPECT_EQ(gm->localScale(), Vec3(2, 3, 1));
    EXPECT_FLOAT_EQ(gm->localRotation(), 90);
    auto* probe = gm->getComponent<SceneProbe>();
    EXPECT_EQ(probe->countAtAwake, 7);
    EXPECT_EQ(probe->label, "x");
    // The target is written as a path from the scene's root and was already resolved to the object
    // when awake ran.
    EXPECT_EQ(probe->targetAtAwake, s->findPath("GameCanvas/ScoreText"));

    // The lookup by path finds inactive objects too, which is what makes this check possible.
    GameObject* hidden = s->findPath("Hidden");
    EXPECT_FALSE(hidden->activeSelf());
    EXPECT_FALSE(hidden->getComponent<SceneProbe>()->enabled());
}

// Each fault fails the load with one line naming the file, the object and the fault.
TEST_F(SceneLoadingTest, StrictLoadingNamesTheFileAndTheObject) {
    // The fault lies in the prefab itself: its child Face has no child Missing. The case using it
    // expects the prefab's file to be named first, with the scene in brackets.
    content.writeJson("prefabs/Card.json",
                      {{"name", "Card"},
                       {"components", {{{"type", "SceneProbe"}, {"target", "Face/Missing"}}}},
                       {"children", {{{"name", "Face"}}}}});
    struct Case {
        const char* what;
        json object;
        std::vector<std::string> expect;
    };
    const std::vector<Case> cases = {
        {"unknown type",
         {{"name", "Score"}, {"components", {{{"type", "TextMesh"}}}}},
         {"scenes/Bad.json", "object Canvas/Score", "unknown component type 'TextMesh'"}},
        {"unknown field",
         {{"name", "Score"}, {"components", {{{"type", "SceneProbe"}, {"colour", 1}}}}},
         {"scenes/Bad.json", "object Canvas/Score", "unknown field 'colour' of SceneProbe"}},
        {"wrong type",
         {{"name", "Score"}, {"components", {{{"type", "SceneProbe"}, {"count", "seven"}}}}},
         {"scenes/Bad.json", "object Canvas/Score", "field 'count' of SceneProbe"}},
        {"bad reference",
         {{"name", "Score"}, {"components", {{{"type", "SceneProbe"}, {"target", "Canvas/Nope"}}}}},
         {"scenes/Bad.json", "object Canvas/Score", "no object at path 'Canvas/Nope'"}},
        {"unknown key",
         {{"name", "Score"}, {"positon", {1, 2}}},
         {"scenes/Bad.json", "object Canvas/Score", "unknown key 'positon'"}},
        {"bad position",
         {{"name", "Score"}, {"position", {1}}},
         {"scenes/Bad.json", "object Canvas/Score", "'position'"}},
        {"missing prefab",
         {{"name", "Score"}, {"prefab", "prefabs/Nowhere"}},
         {"scenes/Bad.json", "object Canvas/Score", "prefabs/Nowhere"}},
        {"fault inside a prefab",
         {{"prefab", "prefabs/Card"}},
         {"prefabs/Card.json (in scenes/Bad.json)", "object Canvas/Card", "'Face/Missing'"}},
        {"keep on a child",
         {{"name", "Score"}, {"keep", true}},
         {"scenes/Bad.json", "object Canvas/Score", "root"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Wrapping each object under Canvas gives the paths expected above, such as Canvas/Score.
        // It also makes the object a child, which is what the case about keep relies on. The same
        // file is rewritten every time, so each load has to read it afresh.
        scene("Bad", {{"objects", {{{"name", "Canvas"}, {"children", {c.object}}}}}});
        LogCapture log;
        EXPECT_FALSE(world.scenes().loadScene("Bad"));
        // Nothing has loaded successfully in this test, so a fault must not leave a partly built
        // scene active.
        EXPECT_EQ(world.scenes().activeScene(), nullptr);
        // All the fragments of a case must stand in one line. Finding the file in one line and the
        // fault in another does not count.
        bool named = false;
        for (const auto& line : log.lines()) {
            bool all = true;
            for (const auto& e : c.expect) all = all && line.find(e) != std::string::npos;
            named = named || all;
        }
        EXPECT_TRUE(named) << (log.lines().empty() ? "(no log)" : log.lines().front());
    }
    LogCapture log;
    EXPECT_FALSE(world.scenes().loadScene("NoSuchScene"));
    EXPECT_TRUE(log.contains("scenes/NoSuchScene"));
}

TEST_F(SceneLoadingTest, PrefabInstancesOverrideAndAppend) {
    content.writeJson(
        "prefabs/Balloon.json",
        {{"name", "Balloon"},
         {"position", {1, 1, 1}},
         {"components", {{{"type", "SceneProbe"}, {"count", 1}, {"target", "String"}}}},
         {"children", {{{"name", "String"}}}}});
    // The first instance takes the prefab as it is. The second replaces its name, position, scale
    // and active state, and adds a component and a child.
    scene("Game",
          {{"objects",
            {{{"prefab", "prefabs/Balloon"}},
             {{"prefab", "prefabs/Balloon"},
              {"name", "Red"},
              {"position", {4, 5}},
              {"scale", {2, 2, 2}},
              {"active", false},
              {"components", {{{"type", "SceneProbe"}, {"count", 2}, {"target", "Balloon"}}}},
              {"children", {{{"name", "Label"}}}}}}}});
    ASSERT_TRUE(world.scenes().loadScene("Game"));
    Scene* s = world.scenes().activeScene();
    GameObject* plain = s->findPath("Balloon");
    GameObject* red = s->findPath("Red");
    ASSERT_TRUE(plain && red);
    EXPECT_EQ(plain->localPosition(), Vec3(1, 1, 1));
    // The position is replaced as a whole, not merged number by number: z becomes 0 and does not
    // keep the prefab's 1.
    EXPECT_EQ(red->localPosition(), Vec3(4, 5, 0));
    EXPECT_EQ(red->localScale(), Vec3(2, 2, 2));
    EXPECT_FALSE(red->activeSelf());
    // Children given by the scene are added after the prefab's own, so String stays first.
    ASSERT_EQ(red->children().size(), 2u);
    EXPECT_EQ(red->children()[0]->name(), "String");
    EXPECT_EQ(red->children()[1]->name(), "Label");
    auto probes = red->getComponentsInChildren<SceneProbe>();
    // A component of a type the prefab already has is added as a second one. It does not change
    // the first, whose count stays 1.
    ASSERT_EQ(probes.size(), 2u);
    // The prefab's own reference is taken from its instance; the scene's from the scene root.
    EXPECT_EQ(probes[0]->count, 1);
    EXPECT_EQ(probes[0]->target.get(), red->findChild("String"));
    EXPECT_EQ(probes[1]->count, 2);
    // The second instance was renamed to Red, so the path "Balloon" can only mean the plain one.
    EXPECT_EQ(probes[1]->target.get(), plain);
    EXPECT_EQ(plain->getComponent<SceneProbe>()->target.get(), plain->findChild("String"));
}

TEST_F(SceneLoadingTest, PrefabsInstantiateAtRunTimeWithTheirFieldsSetBeforeAwake) {
    // The path "." makes the reference point at the very object that carries the component.
    content.writeJson("prefabs/Star.json",
                      {{"name", "Star"},
                       {"components", {{{"type", "SceneProbe"}, {"count", 3}, {"target", "."}}}},
                       {"children", {{{"name", "Glow"}, {"position", {0, 1}}}}}});
    scene("Empty", {{"objects", {{{"name", "Holder"}, {"position", {10, 0}}, {"scale", {2, 2}}}}}});
    ASSERT_TRUE(world.scenes().loadScene("Empty"));
    GameObject* holder = world.scenes().activeScene()->findPath("Holder");

    // The position passed in is a world position, not one relative to the holder. With the holder
    // at (10, 0) and scaled by 2, the local position has to be ((12 - 10) / 2, 4 / 2) = (1, 2).
    GameObject* star = Prefab::instantiate("prefabs/Star", holder, Vec3(12, 4, 0));
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->parent(), holder);
    EXPECT_EQ(star->position(), Vec3(12, 4, 0));
    auto* probe = star->getComponent<SceneProbe>();
    EXPECT_EQ(probe->countAtAwake, 3);
    EXPECT_EQ(probe->targetAtAwake, star);

    // Without a parent the instance becomes a root of the active scene.
    GameObject* root = Prefab::instantiate("prefabs/Star");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->parent(), nullptr);
    EXPECT_EQ(root->scene(), world.scenes().activeScene());

    LogCapture log;
    EXPECT_EQ(Prefab::instantiate("prefabs/Nowhere"), nullptr);
    EXPECT_TRUE(log.contains("prefabs/Nowhere"));
}

TEST_F(SceneLoadingTest, KeptRootsSurviveTheNextLoad) {
    scene("First",
          {{"objects", {{{"name", "MusicManager"}, {"keep", true}}, {{"name", "Board"}}}}});
    scene("Second", {{"objects", {{{"name", "Other"}}}}});
    ASSERT_TRUE(world.scenes().loadScene("First"));
    ASSERT_TRUE(world.scenes().loadScene("Second"));
    // The search by name reaches kept objects as well as those of the active scene.
    EXPECT_NE(GameObject::find("MusicManager"), nullptr);
    EXPECT_EQ(GameObject::find("Board"), nullptr);
    // A kept root no longer belongs to the scene it was loaded with: it now lives in a separate
    // scene that the next load leaves alone.
    EXPECT_EQ(GameObject::find("MusicManager")->scene(), &world.scenes().keptScene());
}

// An asynchronous load builds in slices, loads the content its fields name while it is
// still held back, and only then goes live.
TEST_F(SceneLoadingTest, AsyncLoadBuildsInSlicesAndPreloadsContent) {
    json objects = json::array();
    // Sixty objects are enough work that the build cannot finish within a step or two. Each label
    // holds a picture path, which is what the load has to notice and fetch ahead.
    for (int i = 0; i < 60; ++i)
        objects.push_back(
            {{"name", "Piece" + std::to_string(i)},
             {"components",
              {{{"type", "SceneProbe"}, {"label", "pictures/pieces/p" + std::to_string(i)}}}}});
    scene("Big", {{"objects", objects}});
    auto op = world.scenes().loadSceneAsync("Big");
    // Activation is held back before the first step, so the load can get ready but cannot go live
    // during the loop.
    op->setAllowSceneActivation(false);

    LogCapture log;
    std::vector<float> progress;
    // The limit of 200 steps ends the test with a failed check below if the progress never reaches
    // 0.9.
    for (int i = 0; i < 200; ++i) {
        world.step(1.0 / 60);
        progress.push_back(op->progress());
        // Checked after every step, so a half-built scene never shows as the active one.
        ASSERT_EQ(world.scenes().activeScene(), nullptr);
        // Progress waits at 0.9 while activation is held back; the rest comes only with going
        // live.
        if (progress.back() >= 0.9f) break;
    }
    // More than six steps shows that the work was spread out instead of being done in one go.
    EXPECT_GT(progress.size(), 6u);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_FLOAT_EQ(progress.back(), 0.9f);
    // Every picture was asked for before the scene went live (here: all missing, one line each).
    EXPECT_TRUE(log.contains("pictures/pieces/p0"));
    // The first and the last picture stand for the whole range, so the preload did not stop
    // partway.
    EXPECT_TRUE(log.contains("pictures/pieces/p59"));

    op->setAllowSceneActivation(true);
    // With everything ready, a single step after the release has to complete the load.
    world.step(1.0 / 60);
    ASSERT_TRUE(op->isDone());
    EXPECT_EQ(world.scenes().activeScene()->roots().size(), 60u);
}

// Every scene of the game's content (and of the test fixtures) builds without a fault.
TEST(ContentScenesTest, EverySceneLoads) {
    namespace fs = std::filesystem;
    World world;
    int loaded = 0;
    for (const fs::path& root :
         {fs::path(WORDPETS_BUILD_DIR) / "content", fs::path(WORDPETS_SOURCE_DIR) / "content",
          fs::path(WORDPETS_TEST_DATA) / "content"}) {
        // With an error code the check does not throw, so a root without a scenes folder is simply
        // passed over.
        std::error_code ec;
        if (!fs::is_directory(root / "scenes", ec)) continue;
        // Has to come before the build, which is given only a scene's name and looks for its files
        // under the loader's current root.
        ContentLoader::instance().setRoot(root);
        for (const auto& entry : fs::directory_iterator(root / "scenes")) {
            if (entry.path().extension() != ".json") continue;
            const std::string name = entry.path().stem().string();
            SCOPED_TRACE(root.string() + " " + name);
            LogCapture log;
            // Builds the scene without loading it into the world, so one scene's result does not
            // depend on those before it.
            auto scene = ContentSceneSource::build(name);
            EXPECT_NE(scene, nullptr) << (log.lines().empty() ? "" : log.lines().front());
            ++loaded;
        }
    }
    // The loop leaves the shared loader at the last root it visited; this sends it back to its own
    // search for later tests.
    ContentLoader::instance().locateRoot();
    // Puts the number of scenes in the test report, where a sudden drop can be noticed.
    RecordProperty("scenes", loaded);
}
