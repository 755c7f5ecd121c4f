#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/ui/Canvas.h"

using namespace wp;

// The scenes put their buttons at the sides of the 4:3 view (x 0 to 10.24): every screen
// shape shows that width whole, a narrow one with more sky above
// (the ground stays at the bottom of the screen).
TEST(CameraTest, EveryScreenShapeShowsTheWhole4To3Width) {
    World world;
    Scene* scene = world.scenes().activate(std::make_unique<Scene>("Test"));
    GameObject* obj = scene->createObject("Main Camera");
    obj->setLocalPosition({5.12f, 3.84f, 0});
    Camera* cam = obj->addComponent<Camera>();
    Canvas* canvas = scene->createObject("Canvas")->addComponent<Canvas>();
    struct Case {
        int w, h;
        float left, right, top, bottom;  // world edges of the screen
        Vec2 canvasUnits;
    };
    const Case cases[] = {
        {1024, 768, 0, 10.24f, 7.68f, 0, {960, 720}},
        {1680, 720, -3.84f, 14.08f, 7.68f, 0, {1680, 720}},
        {768, 768, 0, 10.24f, 10.24f, 0, {960, 960}},
        {600, 900, 0, 10.24f, 15.36f, 0, {960, 1440}},
    };
    for (const Case& c : cases) {
        Camera::setDefaultScreenSize(c.w, c.h);
        const Vec2 topLeft = cam->screenToWorld({0, 0});
        const Vec2 bottomRight = cam->screenToWorld({float(c.w), float(c.h)});
        EXPECT_NEAR(topLeft.x, c.left, 1e-3) << c.w << "x" << c.h;
        EXPECT_NEAR(bottomRight.x, c.right, 1e-3) << c.w << "x" << c.h;
        EXPECT_NEAR(topLeft.y, c.top, 1e-3) << c.w << "x" << c.h;
        EXPECT_NEAR(bottomRight.y, c.bottom, 1e-3) << c.w << "x" << c.h;
        EXPECT_NEAR(canvas->sizeInUnits().x, c.canvasUnits.x, 0.5f) << c.w << "x" << c.h;
        EXPECT_NEAR(canvas->sizeInUnits().y, c.canvasUnits.y, 0.5f) << c.w << "x" << c.h;
    }
    Camera::setDefaultScreenSize(1280, 720);
}
