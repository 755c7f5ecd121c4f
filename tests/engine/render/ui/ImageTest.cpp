/*
 * Draws UI images and reads single pixels to see where their edges land for given screen sizes,
 * anchors, fill amounts and parent transforms. Each test builds its images under a canvas with
 * image(), draws, and then probes a few pixels to either side of an expected edge. Offsets in the
 * UI grow upwards while pixel rows grow downwards, hence the subtractions from the height or the
 * middle row. A change shows in pixel() after another draw(), so the order is change, draw, read.
 */
#include "engine/render/ui/Image.h"

#include "engine/render/RenderFixture.h"
#include "engine/render/RenderInfo.h"
#include "engine/render/ui/Canvas.h"

using namespace wp;
using namespace wp::test;

namespace {
struct ImageTest : RenderFixture {
    // Anchor is a point of the parent and pivot a point of the image, both as fractions from the
    // bottom left. The pivot sits on the anchor, moved by offset: with both at (1, 1) and offset
    // (-10, -10), the image's top right corner is 10 units in from the parent's.
    Image* image(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 pivot, Vec2 size,
                 Vec2 offset = {0, 0}) {
        GameObject* o = parent->createChild(name);
        o->setLocalPosition({offset.x, offset.y, 0});
        auto* img = o->addComponent<Image>();
        img->setAnchor(anchor);
        img->setPivot(pivot);
        img->setSize(size);
        return img;
    }
};
}  // namespace

// The canvas is 720 units tall on every screen: 1 unit is 1 px at 720 and 768/720 px at 768,
// and a 4:3 screen shows 960 units of width.
TEST_F(ImageTest, TheCanvasMatchesTheScreenHeightAndAnchorsFollowItsEdges) {
    GameObject* root = canvas();
    Image* corner = image(root, "Corner", {0, 0}, {0, 0}, {100, 100});
    corner->color = {1, 0, 0, 1};
    Image* right = image(root, "Right", {1, 1}, {1, 1}, {100, 100}, {-10, -10});
    right->color = {0, 0, 1, 1};
    struct Case {
        int w, h;
        float k;
    };
    for (Case c : {Case{1280, 720, 1.f}, Case{1024, 768, 768.f / 720.f}}) {
        SCOPED_TRACE(c.w);
        screen(c.w, c.h);
        draw();
        // At 768 high k is about 1.067, so the 100-unit square is 106.67 px wide and the probes
        // count from 106.
        const float side = 100 * c.k;
        // At 1280x720 the red square covers x 0..100 and y 620..720: (98, 622) is just inside its
        // top right corner and (102, 718) just past its right side.
        EXPECT_EQ(pixel(int(side) - 2, c.h - int(side) + 2), kRed);
        EXPECT_EQ(pixel(int(side) + 2, c.h - 2), kClear);
        // 10 units in from the top right corner.
        const int x = c.w - int(10 * c.k) - 4, y = int(10 * c.k) + 4;
        EXPECT_EQ(pixel(x, y), kBlue);
        EXPECT_EQ(pixel(c.w - 2, 2), kClear);
        // The square's left side is 10 + 100 units from the screen edge. At 1024 that is 117.33
        // px, so it starts at 906.67 and column 905 must be clear.
        EXPECT_EQ(pixel(c.w - int(110 * c.k) - 2, y), kClear);
    }
    screen(1024, 768);
    // 1024 px divided by 768/720 px per unit gives 960 units.
    EXPECT_NEAR(root->getComponent<Canvas>()->sizeInUnits().x, 960, 1e-3);
}

TEST_F(ImageTest, FillAmountCropsFromTheLeft) {
    screen(1280, 720);
    GameObject* root = canvas();
    // A 400-unit bar in the middle: x 440..840 on a 1280 screen.
    const std::string halves = picture("bar", 400, 40, kRed, kBlue);
    Image* bar = image(root, "Bar", {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 40});
    bar->picture = halves;
    bar->filled = true;
    struct Case {
        float fill;
        Rgba at500, at700, at830;
    };
    // The bar's colours meet at x 640. A fill of 0.5 ends at 440 + 200 = 640, so just red is left;
    // 0.75 ends at 740, so 700 is still blue and 830 is clear.
    const Case cases[] = {
        {1.f, kRed, kBlue, kBlue},
        {0.5f, kRed, kClear, kClear},
        {0.75f, kRed, kBlue, kClear},
        {0.f, kClear, kClear, kClear},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fill);
        bar->setFillAmount(c.fill);
        draw();
        EXPECT_TRUE(pixel(500, 360).near(c.at500)) << pixel(500, 360);
        EXPECT_TRUE(pixel(700, 360).near(c.at700)) << pixel(700, 360);
        EXPECT_TRUE(pixel(830, 360).near(c.at830)) << pixel(830, 360);
    }
    bar->setFillAmount(3);
    // The setter clamps, so 3 is stored as 1.
    EXPECT_EQ(bar->fillAmount, 1);
    bar->filled = false;  // the amount only counts on a filled image
    // Set on the field directly. On a filled image this would leave nothing to see, as in the last
    // case above.
    bar->fillAmount = 0;
    draw();
    EXPECT_TRUE(pixel(830, 360).near(kBlue));
}

TEST_F(ImageTest, ChildrenMoveAndScaleWithTheirParentAndPlainObjectsFillIt) {
    screen(1280, 720);
    GameObject* root = canvas();
    Image* panel = image(root, "Panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 200});
    panel->color = {0, 0, 1, 1};
    GameObject* group = panel->gameObject().createChild("Group");  // no UI element
    // The dot's anchor passes through Group to the panel, as if Group were a rectangle of the
    // panel's size.
    Image* dot = image(group, "Dot", {1, 1}, {1, 1}, {20, 20});
    dot->color = {1, 0, 0, 1};
    draw();
    // The panel covers x 540..740 and y 260..460, the dot its last 20 px at the top right, so
    // (735, 265) is red and (690, 310) still blue.
    EXPECT_EQ(pixel(640 + 95, 360 - 95), kRed);  // the panel's top right corner
    EXPECT_EQ(pixel(640 + 50, 360 - 50), kBlue);
    panel->gameObject().setLocalPosition({-300, 0, 0});
    panel->gameObject().setLocalScale({0.5f, 0.5f, 1});
    draw();
    // Now the panel is centred on x 340 at half size and covers 290..390 by 310..410. The dot
    // shrinks to 10 px, x 380..390 and y 310..320, which puts its centre at (385, 315).
    EXPECT_EQ(pixel(340 + 47, 360 - 47), kRed);
    EXPECT_EQ(pixel(640 + 95, 360 - 95), kClear);
    auto centre = uiCenterScreen(dot->gameObject());
    ASSERT_TRUE(centre);
    EXPECT_NEAR(centre->x, 340 + 45, 1e-3);
    EXPECT_NEAR(centre->y, 360 - 45, 1e-3);
    EXPECT_TRUE(renderInfo(dot->gameObject()).drawn);
    EXPECT_EQ(renderInfo(dot->gameObject()).layer, "UI");
    panel->gameObject().setLocalScale({0, 0.5f, 1});
    // A parent with no width leaves nothing of the child to see, and the info must say so although
    // the dot itself wasn't touched.
    EXPECT_FALSE(renderInfo(dot->gameObject()).drawn);
}
