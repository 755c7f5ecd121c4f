#include "engine/render/TextRenderer.h"

#include "engine/render/FontLibrary.h"
#include "engine/render/RenderFixture.h"
#include "engine/render/RenderInfo.h"

using namespace wp;
using namespace wp::test;

namespace {
struct TextRendererTest : RenderFixture {
    void SetUp() override {
        RenderFixture::SetUp();
        if (!FontLibrary::instance().available())
            GTEST_SKIP() << "the Andika font is not installed";
    }
    // Rows and columns of the screen where anything but the clear colour was drawn.
    struct Ink {
        int top = 1 << 30, bottom = -1, left = 1 << 30, right = -1;
        int height() const { return bottom - top + 1; }
        int width() const { return right - left + 1; }
    };
    Ink ink(int w, int h) {
        Ink k;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (!pixel(x, y).near(kClear, 40)) {
                    k.top = std::min(k.top, y), k.bottom = std::max(k.bottom, y);
                    k.left = std::min(k.left, x), k.right = std::max(k.right, x);
                }
        return k;
    }
};
}  // namespace

TEST_F(TextRendererTest, TheTextureIsOneLineOfTheAskedHeight) {
    screen(320, 240);
    for (int px : {18, 48, 120}) {
        const auto* t = graphics->textTexture(this, "Big dog", px, 0, TextAlign::Center);
        ASSERT_NE(t, nullptr);
        EXPECT_NEAR(t->height, px, 1) << px;
        EXPECT_GT(t->width, px) << "seven letters are wider than one line is tall";
    }
    EXPECT_EQ(graphics->textTexture(this, "", 20, 0, TextAlign::Center), nullptr);
}

TEST_F(TextRendererTest, AWorldTextOfFontSizeTenIsOneUnitTallAndCachedUntilItChanges) {
    screen(1024, 768);  // 100 px a unit: one line is 100 px
    GameObject* o = scene->createObject("Word");
    o->setLocalPosition({5.12f, 3.84f, 0});
    auto* t = o->addComponent<TextRenderer>();
    t->text = "Hig";  // a capital, an ascender and a descender span most of the line
    t->fontSize = 10;
    t->color = {1, 1, 1, 1};
    draw();
    const Ink k = ink(1024, 768);
    EXPECT_GT(k.height(), 60);
    EXPECT_LE(k.height(), 100);
    EXPECT_NEAR((k.left + k.right) / 2.0, 512, 3) << "centred on its object";
    EXPECT_NEAR((k.top + k.bottom) / 2.0, 384, 15);

    const auto* first = graphics->textTexture(t, t->text, 100, 0, TextAlign::Center);
    ASSERT_NE(first, nullptr);
    SDL_Texture* tex = first->texture;
    t->color = {1, 0, 0, 1};  // a tint: no new texture
    draw();
    EXPECT_EQ(graphics->textTexture(t, t->text, 100, 0, TextAlign::Center)->texture, tex);

    t->fontSize = 5;  // half as tall
    draw();
    EXPECT_NEAR(ink(1024, 768).height(), k.height() / 2.0, 4);
    t->characterSize = 2;  // back to one unit
    draw();
    EXPECT_NEAR(ink(1024, 768).height(), k.height(), 3);

    EXPECT_TRUE(renderInfo(*o).drawn);
    EXPECT_EQ(renderInfo(*o).text, "Hig");
    t->text.clear();
    draw();
    EXPECT_EQ(ink(1024, 768).bottom, -1);
    EXPECT_FALSE(renderInfo(*o).drawn);
}

TEST_F(TextRendererTest, LeftAlignedTextStartsAtItsObject) {
    screen(1024, 768);
    GameObject* o = scene->createObject("Word");
    o->setLocalPosition({2, 3.84f, 0});  // x 200 px
    auto* t = o->addComponent<TextRenderer>();
    t->text = "left";
    t->alignment = TextAlign::Left;
    draw();
    const Ink k = ink(1024, 768);
    EXPECT_NEAR(k.left, 200, 12);
    EXPECT_GT(k.right, 260);
}

// A word on a piece takes the largest size that fits: short words stop at the largest size,
// long ones shrink until they are exactly as wide as the room, also on a scaled object.
TEST_F(TextRendererTest, FitToWidthTakesTheLargestSizeThatFits) {
    GameObject* o = scene->createObject("Word");
    auto* t = o->addComponent<TextRenderer>();
    for (float scale : {1.f, 0.5f}) {
        SCOPED_TRACE(scale);
        o->setLocalScale({scale, scale, 1});
        // A string moved in, not "a" assigned: GCC 12 reports an overlapping copy inside
        // that assignment in the release build where there is none (its bug 105651).
        t->text = std::string("a");
        t->fitToWidth(1.2f, 7);
        EXPECT_FLOAT_EQ(t->fontSize, 7);
        t->text = "because of it";
        t->fitToWidth(1.2f, 7);
        EXPECT_LT(t->fontSize, 7);
        EXPECT_NEAR(t->bounds().size.x, 1.2f, 1e-3f);
    }
    t->text = "";
    t->fitToWidth(1.2f, 7);
    EXPECT_FLOAT_EQ(t->fontSize, 7);
}
