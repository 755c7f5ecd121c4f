/*
 * Checks how ScreenAspectFitter adapts a camera and a background to the shape of the screen. Each
 * test sets a screen size and a table of aspect rows, then calls world.step, in which the fitter
 * compares the rounded screen ratio with each row and applies a match. Changes are added to the
 * values recorded at the start, not to the current ones, so repeated resizes do not pile up. The
 * last test reads such a table from scene JSON.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/ScreenAspectFitter.h"
#include "engine/content/ObjectBuilder.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"

using namespace wp;

namespace {

// Builds one table row for the ratio x:y. With scaleChange left out, a match changes the camera
// and leaves the background scale alone.
CustomAspect row(float x, float y, float sizeChange, Vec3 scaleChange = {}) {
    CustomAspect r;
    r.name = std::to_string(x) + ":" + std::to_string(y);
    r.aspect = {x, y};
    r.cameraSizeChange = sizeChange;
    r.backgroundScaleChange = scaleChange;
    return r;
}

TEST(AspectRoundingTest, TwoDecimalsWithHalvesToEven) {
    struct Case {
        float ratio, rounded;
    };
    // 0.625 and 0.635 lie halfway between two hundredths, and each goes to the even digit: 0.62
    // and 0.64.
    const Case cases[] = {
        {16.f / 9.f, 1.78f}, {4.f / 3.f, 1.33f}, {19.5f / 9.f, 2.17f}, {21.f / 9.f, 2.33f},
        {0.625f, 0.62f},     {0.635f, 0.64f},    {1.5f, 1.5f},         {2.f, 2.f},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScreenAspectFitter::roundAspect(c.ratio), c.rounded) << c.ratio;

    // A row's ratio rounds a half differently from roundAspect: 10 / 16 = 0.625 becomes 0.63 here
    // but 0.62 above. A 1000 x 1600 screen therefore misses a 10:16 row, which a case further down
    // depends on.
    EXPECT_EQ(ScreenAspectFitter::targetAspect(row(16, 9, 0)), 1.78f);
    EXPECT_EQ(ScreenAspectFitter::targetAspect(row(10, 16, 0)), 0.63f) << "10:16 is read as 0.63";
    EXPECT_EQ(ScreenAspectFitter::targetAspect(row(5, 8, 0)), 0.63f);
}

// A world with one main camera and one background at scale 1. The fitter is left to each test,
// since its rows and references have to be in place before the first step.
struct ScreenFittingTest : ::testing::Test {
    World world;
    Scene* scene = nullptr;
    Camera* camera = nullptr;
    GameObject* background = nullptr;

    void SetUp() override {
        scene = world.scenes().activate(std::make_unique<Scene>("Fit"));
        GameObject* camObj = scene->createObject("Main Camera");
        camObj->setPosition({5.12f, 3.84f, -10});
        // halfHeight is not set here: the sums in the tests start from the camera's default of
        // 3.84.
        camera = camObj->addComponent<Camera>();
        background = scene->createObject("Background");
        background->setLocalScale({1, 1, 1});
    }

    // The fitter does its first fitting in the next world.step, so a test may go on changing its
    // fields until then. Without a background the reference stays empty, and only the camera is
    // fitted.
    ScreenAspectFitter* fitter(std::vector<CustomAspect> rows, bool withBackground = true) {
        auto* f = scene->createObject("Fitter")->addComponent<ScreenAspectFitter>();
        f->customAspects = std::move(rows);
        if (withBackground) f->backgroundObject.object = background;
        return f;
    }
};

TEST_F(ScreenFittingTest, RowsMatchTheScreenToTwoDecimalsAndTheLastMatchWins) {
    struct Case {
        const char* what;
        int width, height;
        std::vector<CustomAspect> rows;
        float halfHeight;
        Vec3 scale;
    };
    // 1366 / 768 = 1.7786 rounds to 1.78, just as 16 / 9 = 1.7778 does. The row with the zero side
    // carries a change of 9, so a wrong match would show as a half height of 12.84.
    const Case cases[] = {
        {"16:9 matches (16, 9)",
         1920,
         1080,
         {row(4, 3, 1), row(16, 9, 0.5f, {0.5f, 0.25f, 0})},
         3.84f + 0.5f,
         {1.5f, 1.25f, 1}},
        {"a 1366x768 laptop is 16:9 to two decimals",
         1366,
         768,
         {row(16, 9, 0.5f)},
         4.34f,
         {1, 1, 1}},
        {"0.625 rounds to 0.62 and misses the 0.63 of (10, 16)",
         1000,
         1600,
         {row(10, 16, 1, {1, 1, 1})},
         3.84f,
         {1, 1, 1}},
        {"0.63 meets (10, 16)", 1260, 2000, {row(10, 16, 1, {1, 1, 1})}, 4.84f, {2, 2, 2}},
        {"two matching rows: the second is set, not added",
         1920,
         1080,
         {row(16, 9, 0.5f, {1, 1, 1}), row(16, 9, 0.2f, {0.1f, 0, 0})},
         3.84f + 0.2f,
         {1.1f, 1, 1}},
        {"no row matches: nothing changes",
         1000,
         1000,
         {row(16, 9, 0.5f, {1, 1, 1})},
         3.84f,
         {1, 1, 1}},
        {"a row with a zero side never matches", 1920, 1080, {row(16, 0, 9)}, 3.84f, {1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case has to start from the same values, because a new fitter takes what it finds as
        // its base. A half height of 4.34 left from the first case would shift every later sum.
        camera->halfHeight = 3.84f;
        camera->setScreenSize(c.width, c.height);
        background->setLocalScale({1, 1, 1});
        LogCapture log;
        ScreenAspectFitter* f = fitter(c.rows);
        world.step(1.0 / 60);
        EXPECT_FLOAT_EQ(camera->halfHeight, c.halfHeight);
        EXPECT_FLOAT_EQ(background->localScale().x, c.scale.x);
        EXPECT_FLOAT_EQ(background->localScale().y, c.scale.y);
        EXPECT_FLOAT_EQ(background->localScale().z, c.scale.z);
        EXPECT_EQ(f->cameraObject.get(), &camera->gameObject()) << "the main camera is kept";
        // The old fitter goes before the next case, so that two of them do not write to the same
        // camera and background.
        GameObject::destroy(&f->gameObject());
        world.step(1.0 / 60);
    }
}

TEST_F(ScreenFittingTest, AResizeAppliesTheTableAgainFromTheRecordedValues) {
    camera->setScreenSize(1920, 1080);
    ScreenAspectFitter* f = fitter({row(16, 9, 0.5f, {0.5f, 0.5f, 0}), row(4, 3, 1, {1, 0, 0})});
    world.step(1.0 / 60);
    EXPECT_FLOAT_EQ(camera->halfHeight, 4.34f);
    EXPECT_FLOAT_EQ(f->cameraInitialSize, 3.84f);

    // The host hands every camera the new window size.
    Camera::setDefaultScreenSize(1024, 768);
    world.step(1.0 / 60);
    // The default size is static and would carry over into later tests, so it is changed back at
    // once. No step runs before the checks, so they still see the fitting for 1024 x 768.
    Camera::setDefaultScreenSize(1280, 720);
    EXPECT_FLOAT_EQ(f->currentAspect, 1024.f / 768.f);
    EXPECT_FLOAT_EQ(camera->halfHeight, 4.84f) << "3.84 + 1, not 4.34 + 1";
    EXPECT_FLOAT_EQ(background->localScale().x, 2);
    // The 4:3 row changes only x, so y is back at its recorded 1 and does not keep the 1.5 from
    // the 16:9 row.
    EXPECT_FLOAT_EQ(background->localScale().y, 1);

    camera->setScreenSize(1000, 1000);  // no row for a square window: left as it was
    world.step(1.0 / 60);
    // A shape without a row keeps the 4.84 of the last match; it does not return to the recorded
    // 3.84.
    EXPECT_FLOAT_EQ(camera->halfHeight, 4.84f);

    camera->setScreenSize(1920, 1080);
    world.step(1.0 / 60);
    EXPECT_FLOAT_EQ(camera->halfHeight, 4.34f);

    // Without livePreview an edited row waits for the next change of shape; with it, the
    // next frame shows it.
    f->customAspects[0].cameraSizeChange = 0.25f;
    world.step(1.0 / 60);
    EXPECT_FLOAT_EQ(camera->halfHeight, 4.34f);
    f->livePreview = true;
    world.step(1.0 / 60);
    // 3.84 + 0.25, again counted from the recorded size.
    EXPECT_FLOAT_EQ(camera->halfHeight, 4.09f);
}

TEST_F(ScreenFittingTest, ACameraThatIsNotOrthographicMovesAlongZ) {
    GameObject* other = scene->createObject("Side Camera");
    other->setPosition({1, 2, -10});
    Camera* side = other->addComponent<Camera>();
    // 2400 / 1080 rounds to 2.22 and the main camera's 1920 / 1080 to 1.78, so the 20:9 row
    // matches only if the ratio comes from the assigned camera.
    side->setScreenSize(2400, 1080);  // 20:9
    camera->setScreenSize(1920, 1080);

    ScreenAspectFitter* f = fitter({row(20, 9, -2.5f)}, false);
    f->cameraObject.object = other;
    f->orthographicCamera = false;
    world.step(1.0 / 60);
    // The size change is added to z instead: -10 - 2.5 = -12.5, while x and y stay.
    EXPECT_EQ(other->position(), (Vec3{1, 2, -12.5f}));
    EXPECT_FLOAT_EQ(side->halfHeight, 3.84f);
    EXPECT_FLOAT_EQ(camera->halfHeight, 3.84f) << "the main camera is not touched";
}

TEST_F(ScreenFittingTest, ACameraObjectWithoutACameraFallsBackToTheMainOneWithALogLine) {
    camera->setScreenSize(1920, 1080);
    ScreenAspectFitter* f = fitter({row(16, 9, 1)}, false);
    f->cameraObject.object = background;
    f->cameraObject.path = "Background";
    LogCapture log;
    world.step(1.0 / 60);
    EXPECT_TRUE(log.contains("'Background' has no Camera"));
    EXPECT_FLOAT_EQ(camera->halfHeight, 4.84f);
    EXPECT_EQ(f->cameraObject.get(), &camera->gameObject());

    GameObject::destroy(&camera->gameObject());  // a fitter left without a camera stays quiet
    // Two steps, so that the fitter is also updated in a frame after the camera was destroyed.
    world.step(1.0 / 60);
    world.step(1.0 / 60);
    EXPECT_TRUE(log.contains("camera is gone"));
}

TEST(ScreenFittingSceneTest, RowsAreReadStrictlyFromTheSceneFile) {
    World world;
    Scene* scene = world.scenes().activate(std::make_unique<Scene>("Fit"));
    LogCapture log;
    ObjectBuilder good("scenes/Fit.json", scene);
    good.queue(nlohmann::json::parse(R"({"name": "Fitter", "components": [
        {"type": "ScreenAspectFitter", "orthographicCamera": true, "customAspects": [
            {"name": "16:9", "aspect": [16, 9], "cameraSizeChange": 0.5,
             "backgroundScaleChange": [0.1, 0.2, 0]},
            {"aspect": [4, 3]}]}]})"));
    ASSERT_TRUE(good.build(10)) << good.error();
    ASSERT_TRUE(good.resolveReferences()) << good.error();
    auto* f = scene->findPath("Fitter")->getComponent<ScreenAspectFitter>();
    // Asserted, because the lines below index both rows.
    ASSERT_EQ(f->customAspects.size(), 2u);
    EXPECT_EQ(f->customAspects[0].name, "16:9");
    EXPECT_FLOAT_EQ(f->customAspects[0].cameraSizeChange, 0.5f);
    EXPECT_EQ(f->customAspects[0].backgroundScaleChange, (Vec3{0.1f, 0.2f, 0}));
    EXPECT_EQ(f->customAspects[1].name, "Default") << "keys left out keep their defaults";
    EXPECT_EQ(f->customAspects[1].aspect, (Vec2{4, 3}));

    ObjectBuilder typo("scenes/Fit.json", scene);
    typo.queue(nlohmann::json::parse(R"({"name": "Typo", "components": [
        {"type": "ScreenAspectFitter", "customAspects": [{"aspect": [16, 9], "cameraSize": 1}]}]})"));
    // An unknown key must fail the build and be named in the error. If it were passed over, the
    // misspelt row would quietly keep the default size change.
    EXPECT_FALSE(typo.build(10));
    EXPECT_NE(typo.error().find("cameraSize"), std::string::npos) << typo.error();
}

}  // namespace
