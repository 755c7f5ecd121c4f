#include "engine/render/ui/Slider.h"

#include <vector>

#include "engine/render/RenderFixture.h"
#include "engine/render/ui/Canvas.h"
#include "engine/render/ui/Image.h"

using namespace wp;
using namespace wp::test;

namespace {

// A 400-unit track with an 80-unit handle on a 1280x720 screen (one unit a pixel), its
// left end at x 440.
struct SliderTest : RenderFixture {
    void SetUp() override {
        RenderFixture::SetUp();
        screen(1280, 720);
        ASSERT_NE(loadScene("Sliders", R"({ "objects": [
            { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
              { "name": "Volume", "components": [
                { "type": "Image", "size": [400, 40] },
                { "type": "Slider", "value": 0.5, "fill": "Canvas/Volume/Fill",
                  "handle": "Canvas/Volume/Handle" } ],
                "children": [
                  { "name": "Fill", "components": [ { "type": "Image", "filled": true,
                      "anchor": [0, 0, 1, 1], "size": [0, 0] } ] },
                  { "name": "Handle", "components": [
                      { "type": "Image", "size": [80, 80], "raycastTarget": false } ] } ] }
            ] } ] })"),
                  nullptr);
        slider = scene->findPath("Canvas/Volume")->getComponent<Slider>();
    }
    // The handle's left and right ends on the screen.
    std::pair<float, float> handleEnds() const {
        const auto r = Canvas::rectOf(*scene->findPath("Canvas/Volume/Handle"));
        const Canvas* canvas = Canvas::canvasOf(*scene->findPath("Canvas"));
        const float left = canvas->canvasToScreen(r->min()).x;
        return {left, left + r->size().x * canvas->scale()};
    }
    float fill() const {
        return scene->findPath("Canvas/Volume/Fill")->getComponent<Image>()->fillAmount;
    }
    void touch(float x) {
        slider->onPointerDown({x, 360});
        slider->onPointerDrag({x, 360});
    }

    Slider* slider = nullptr;
};

}  // namespace

// At either end the handle lies whole on the track, and the fill ends under its middle.
TEST_F(SliderTest, TheHandleStaysOnTheTrackAndTheFillEndsUnderItsMiddle) {
    const struct {
        float value, left, right, fill;
    } cases[] = {
        {0.0f, 440, 520, 0.1f},  // the left ends meet
        {0.5f, 600, 680, 0.5f},  // the middle
        {1.0f, 760, 840, 0.9f},  // the right ends meet
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        slider->setValue(c.value, false);
        const auto [left, right] = handleEnds();
        EXPECT_NEAR(left, c.left, 0.5f);
        EXPECT_NEAR(right, c.right, 0.5f);
        EXPECT_NEAR(fill(), c.fill, 1e-4f);
    }
}

// A finger follows the handle's middle: on it the value stays, past the ends it is 0 or 1.
TEST_F(SliderTest, ATouchSetsTheValueWhereTheHandlesMiddleWouldBe) {
    const struct {
        float x, value;
    } cases[] = {{640, 0.5f}, {480, 0.0f}, {445, 0.0f}, {800, 1.0f}, {835, 1.0f}, {560, 0.25f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        touch(c.x);
        EXPECT_NEAR(slider->value, c.value, 1e-4f);
        const auto [left, right] = handleEnds();
        if (c.value > 0 && c.value < 1) {
            EXPECT_NEAR((left + right) / 2, c.x, 0.5f);
        }
    }
}

// An arrow key moves the value a tenth from the nearest tenth, and no further than the ends;
// every step is heard as a change.
TEST_F(SliderTest, AKeyStepGoesFromTheNearestStepAndStopsAtTheEnds) {
    const struct {
        float from;
        int steps;
        float to;
    } cases[] = {
        {0.5f, 1, 0.6f}, {0.5f, -1, 0.4f}, {0.73f, 1, 0.8f},  {0.73f, -1, 0.6f}, {0.96f, 1, 1.0f},
        {1.0f, 1, 1.0f}, {0.0f, -1, 0.0f}, {0.04f, -1, 0.0f}, {0.2f, 3, 0.5f},
    };
    std::vector<float> heard;
    slider->onValueChanged.push_back([&](float v) { heard.push_back(v); });
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " by " << c.steps);
        slider->setValue(c.from, false);
        heard.clear();
        EXPECT_TRUE(slider->stepBy(c.steps));
        EXPECT_NEAR(slider->value, c.to, 1e-5f);
        if (c.to != c.from) {
            EXPECT_EQ(heard.size(), 1u);
        }
    }
    // A step of its own: a sixth (half a second on a 1 to 4 s slider).
    slider->keyStep = 1.f / 6;
    slider->setValue(1.f / 6, false);
    slider->stepBy(1);
    EXPECT_NEAR(slider->value, 2.f / 6, 1e-5f);
    slider->interactable = false;
    EXPECT_FALSE(slider->stepBy(1));
    EXPECT_NEAR(slider->value, 2.f / 6, 1e-5f);
}
