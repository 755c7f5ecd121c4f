/*
 * Draws sprites into a software surface and reads single pixels back to check place, size,
 * flipping, rotation, stacking and visibility. The tests change a sprite or its object and draw
 * again, because the surface keeps the old frame until then. Bounds and render info are asked of
 * the objects directly and compared with what the screen shows. The last test builds its sprite
 * from a scene file instead, which replaces the fixture's scene and camera.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/Log.h"
#include "engine/render/RenderFixture.h"
#include "engine/render/RenderInfo.h"

using namespace wp;
using namespace wp::test;

namespace {
struct SpriteRendererTest : RenderFixture {};
}  // namespace

// A 100 px picture at 200 px a unit is half a unit wide; at (2, 2) on the game camera
// (centre 5.12, 3.84, half-height 3.84) it lands where these screen figures say.
TEST_F(SpriteRendererTest, APictureLandsOnTheExpectedPixelsAt16by9And4by3) {
    struct Case {
        int w, h;
        float cx, cy, half;  // expected centre and half size in pixels
    };
    // The view is 7.68 units high, so 720 px give 93.75 px a unit. The centre is then x = 640 + (2
    // - 5.12) * 93.75 = 347.5 and y = 360 + (3.84 - 2) * 93.75 = 532.5, as screen y grows
    // downwards. Half the width is 0.25 * 93.75 = 23.44.
    const Case cases[] = {
        {1280, 720, 347.5f, 532.5f, 23.44f},  // 93.75 px a unit
        {1024, 768, 200.f, 568.f, 25.f},      // 100 px a unit
    };
    const std::string red = picture("red", 100, 100, kRed);
    sprite("Red", red, {2, 2, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        // The renderer is rebuilt for each size while the sprite stays in the scene, so only the
        // screen differs between cases.
        screen(c.w, c.h);
        draw();
        EXPECT_EQ(pixel(Vec2{c.cx, c.cy}), kRed);
        // Probing 2 px either side of each edge leaves room for rounding but still catches a wrong
        // size or a shifted centre.
        const float in = c.half - 2, out = c.half + 2;
        for (Vec2 d : {Vec2{in, 0}, Vec2{-in, 0}, Vec2{0, in}, Vec2{0, -in}})
            EXPECT_TRUE(pixel(Vec2{c.cx + d.x, c.cy + d.y}).near(kRed)) << d.x << "," << d.y;
        for (Vec2 d : {Vec2{out, 0}, Vec2{-out, 0}, Vec2{0, out}, Vec2{0, -out}})
            EXPECT_EQ(pixel(Vec2{c.cx + d.x, c.cy + d.y}), kClear) << d.x << "," << d.y;
    }
}

TEST_F(SpriteRendererTest, HiddenZeroScaleAndMissingPicturesDrawNothing) {
    screen(1024, 768);
    const std::string red = picture("red", 100, 100, kRed);
    // Must be alive before the missing picture is drawn, since the last check reads the message
    // from it.
    LogCapture log;
    SpriteRenderer* s = sprite("Red", red, {5.12f, 3.84f, 0});  // the middle: (512, 384)
    // Each change must hide the sprite by itself, and its undo must bring it back, so no case
    // starts with the sprite already hidden by an earlier one.
    struct Case {
        const char* what;
        std::function<void()> change, undo;
    };
    const Case cases[] = {
        {"visible off", [&] { s->visible = false; }, [&] { s->visible = true; }},
        {"scale x 0",
         [&] {
             s->gameObject().setLocalScale({0, 1, 1});
         },
         [&] {
             s->gameObject().setLocalScale({1, 1, 1});
         }},
        {"scale y 0",
         [&] {
             s->gameObject().setLocalScale({1, 0, 1});
         },
         [&] {
             s->gameObject().setLocalScale({1, 1, 1});
         }},
        {"object inactive", [&] { s->gameObject().setActive(false); },
         [&] { s->gameObject().setActive(true); }},
        {"renderer disabled", [&] { s->setEnabled(false); }, [&] { s->setEnabled(true); }},
        {"missing picture", [&] { s->picture = "pictures/none"; }, [&] { s->picture = red; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        draw();
        EXPECT_EQ(pixel(512, 384), kClear);
        EXPECT_FALSE(renderInfo(s->gameObject()).drawn);
        EXPECT_TRUE(s->bounds().empty());
        c.undo();
        draw();
        EXPECT_EQ(pixel(512, 384), kRed);
        EXPECT_TRUE(renderInfo(s->gameObject()).drawn);
    }
    EXPECT_TRUE(log.contains("Missing picture pictures/none"));
}

TEST_F(SpriteRendererTest, NegativeScaleFlipsThePicture) {
    screen(1024, 768);  // 100 px a unit
    // 200 x 200 px = 1 x 1 unit: red on its left half, blue on its right.
    const std::string halves = picture("halves", 200, 200, kRed, kBlue);
    SpriteRenderer* s = sprite("Halves", halves, {5.12f, 3.84f, 0});
    draw();
    EXPECT_EQ(pixel(512 - 25, 384), kRed);
    EXPECT_EQ(pixel(512 + 25, 384), kBlue);
    s->gameObject().setLocalScale({-1, 1, 1});
    draw();
    EXPECT_EQ(pixel(512 - 25, 384), kBlue);
    EXPECT_EQ(pixel(512 + 25, 384), kRed);
    // Scaled by its parent as well: -2 wide in all.
    GameObject* parent = scene->createObject("Parent");
    parent->setLocalPosition({5.12f, 3.84f, 0});
    parent->setLocalScale({2, 1, 1});
    s->gameObject().setParent(parent, false);
    // Its old position would now count from the parent; zero puts it back in the middle of the
    // screen.
    s->gameObject().setLocalPosition({0, 0, 0});
    draw();
    // The picture now spans 200 px, from 412 to 612. A probe 90 px from the middle would miss it
    // at its former width of 100 px, so this proves the parent's scale as well as the flip.
    EXPECT_EQ(pixel(512 - 90, 384), kBlue);
    EXPECT_EQ(pixel(512 + 90, 384), kRed);
    // The width stays positive although the total scale is -2.
    EXPECT_NEAR(s->bounds().size.x, 2.f, 1e-5);
}

TEST_F(SpriteRendererTest, LayerBeatsOrderAndOrderBeatsZOnScreen) {
    screen(1024, 768);
    const std::string red = picture("red", 100, 100, kRed);
    const std::string green = picture("green", 100, 100, kGreen);
    const std::string blue = picture("blue", 100, 100, kBlue);
    SpriteRenderer* r = sprite("R", red, {5.12f, 3.84f, -5});
    SpriteRenderer* g = sprite("G", green, {5.12f, 3.84f, 0});
    SpriteRenderer* b = sprite("B", blue, {5.12f, 3.84f, 5});
    r->order = 1;  // above green and blue by order, though nearest by z anyway
    // Green has the lower order and lies behind red in z, so only its layer can put it on top.
    g->layer = "Pieces";
    draw();
    EXPECT_EQ(pixel(512, 384), kGreen) << "Pieces is above Default";
    g->layer = "Default";
    draw();
    EXPECT_EQ(pixel(512, 384), kRed) << "order 1 over order 0";
    // With layers and orders all equal, z alone decides: blue at -10 comes before red at -5.
    r->order = 0;
    b->gameObject().setLocalPosition({5.12f, 3.84f, -10});
    draw();
    EXPECT_EQ(pixel(512, 384), kBlue) << "the smallest z is nearest";
}

TEST_F(SpriteRendererTest, RenderInfoReportsPictureLayerOrderAndOffScreen) {
    screen(1280, 720);
    const std::string red = picture("red", 100, 100, kRed);
    SpriteRenderer* s = sprite("Red", red, {1, 1, 0});
    s->layer = "Foreground";
    s->order = 7;
    // No draw comes first: the answer is worked out from the sprite and the current camera view,
    // which is why changing the screen size below is enough to alter it.
    RenderInfo info = renderInfo(s->gameObject());
    EXPECT_TRUE(info.drawn);
    EXPECT_EQ(info.sprite, red);
    EXPECT_EQ(info.layer, "Foreground");
    EXPECT_EQ(info.order, 7);
    // Beyond a 16:9 screen's right edge (x 11.95) but inside a 21:9 one.
    s->gameObject().setLocalPosition({12.5f, 1, 0});
    EXPECT_FALSE(renderInfo(s->gameObject()).drawn);
    // The right edge moves to 5.12 + 3.84 * 1680 / 720 = 14.08, beyond the sprite, whose left edge
    // is at 12.25.
    screen(1680, 720);
    EXPECT_TRUE(renderInfo(s->gameObject()).drawn);
}

TEST_F(SpriteRendererTest, RotationTurnsCounterClockwise) {
    screen(1024, 768);  // 100 px a unit, centre (512, 384)
    // A bar 1 unit long and 0.2 tall, turned 30 degrees: its right end rises.
    SpriteRenderer* s = sprite("Bar", picture("bar", 200, 40, kRed), {5.12f, 3.84f, 0});
    s->gameObject().setLocalRotation(30);
    draw();
    // This point is 35 px right of the centre and 20 px above it, almost exactly on the axis of a
    // bar raised by 30 degrees. Its mirror image below, the next probe, would be red if the turn
    // went clockwise.
    EXPECT_EQ(pixel(547, 364), kRed);
    EXPECT_EQ(pixel(547, 404), kClear);
    // The bounds are the upright box around the turned bar: 0.5236 is 30 degrees in radians, so
    // the width is 0.866 + 0.2 * 0.5 = 0.966.
    EXPECT_NEAR(s->bounds().size.x, std::cos(0.5236f) + 0.2f * std::sin(0.5236f), 1e-3);
}

TEST_F(SpriteRendererTest, SceneFilesSetEveryFieldAndAnUnknownLayerFailsTheLoad) {
    screen(1024, 768);
    const std::string red = picture("red", 100, 100, kRed);
    ASSERT_NE(loadScene("Sprites", R"({
        "camera": { "center": [5.12, 3.84], "halfHeight": 3.84, "clear": [0, 0, 1] },
        "objects": [ { "name": "Card", "position": [5.12, 3.84], "components": [
          { "type": "SpriteRenderer", "picture": "pictures/red", "color": [0, 1, 0, 1],
            "visible": true, "layer": "Pieces", "order": 3, "pixelsPerUnit": 100 } ] } ] })"),
              nullptr);
    draw();
    // Red tinted green leaves black, 1 unit (100 px) wide on the blue clear colour.
    EXPECT_EQ(pixel(512, 384), (Rgba{0, 0, 0}));
    // Tells the file's pixelsPerUnit from the usual 200, at which the picture would reach only 25
    // px from its centre.
    EXPECT_EQ(pixel(512 + 45, 384), (Rgba{0, 0, 0}));
    EXPECT_EQ(pixel(512 + 55, 384), kBlue);
    auto* s = scene->find("Card")->getComponent<SpriteRenderer>();
    EXPECT_NEAR(s->bounds().size.x, 1.f, 1e-5) << "100 px at 100 px a unit";
    EXPECT_EQ(renderInfo(s->gameObject()).layer, "Pieces");

    LogCapture log;
    // Written and built separately because loadScene reports a test failure when a scene does not
    // build, which is the result wanted here.
    writeScene("BadLayer", R"({ "objects": [ { "name": "Card", "components": [
          { "type": "SpriteRenderer", "picture": "pictures/red", "layer": "Piecs" } ] } ] })");
    EXPECT_EQ(ContentSceneSource::build("BadLayer"), nullptr);
    EXPECT_TRUE(log.contains("unknown sorting layer 'Piecs'"));
    // The message has to name the object too, so that the faulty entry can be found in the scene
    // file.
    EXPECT_TRUE(log.contains("Card"));
}
