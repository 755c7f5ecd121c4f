#include "engine/render/Graphics.h"

#include <algorithm>
#include <cstdlib>

#include "engine/render/FontLibrary.h"
#include "engine/render/RenderFixture.h"
#include "engine/render/RenderInfo.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/ui/Button.h"
#include "engine/render/ui/Image.h"
#include "engine/render/ui/Text.h"
#include "engine/store/FullDisk.h"

using namespace wp;
using namespace wp::test;

namespace {
struct GraphicsTest : RenderFixture {
    Rgba filePixel(const std::filesystem::path& file, int x, int y) {
        SDL_Surface* loaded = IMG_Load(file.string().c_str());
        EXPECT_NE(loaded, nullptr) << IMG_GetError();
        if (!loaded) return {};
        SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
        Rgba c{p[0], p[1], p[2], p[3]};
        SDL_FreeSurface(s);
        return c;
    }
};
}  // namespace

TEST_F(GraphicsTest, AScreenshotHoldsTheDrawnFrame) {
    screen(1024, 768);
    camera->clear = {0, 1, 0, 1};
    GameObject* o = scene->createObject("Red");
    o->setLocalPosition({5.12f, 3.84f, 0});
    o->addComponent<SpriteRenderer>()->picture = picture("red", 100, 100, kRed);
    draw();
    const auto file = root() / "shot.png";
    ASSERT_TRUE(graphics->screenshot(file.string()));
    EXPECT_EQ(filePixel(file, 512, 384), kRed);
    EXPECT_EQ(filePixel(file, 5, 5), kGreen);
    EXPECT_FALSE(graphics->screenshot((root() / "no-such-folder" / "shot.png").string()));
    EXPECT_FALSE(std::filesystem::exists(root() / "no-such-folder"));

    // A full disk fails the shot and leaves neither a partial file nor a temporary one,
    // and an earlier shot of that name stays whole.
    {
        FullDisk full;
        EXPECT_FALSE(graphics->screenshot((root() / "full.png").string()));
        EXPECT_FALSE(graphics->screenshot(file.string()));
    }
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(root()))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"pictures", "shot.png"}));
    EXPECT_EQ(filePixel(file, 512, 384), kRed);
}

// A high-DPI window: the host speaks in 1280x720 points, the renderer has twice the pixels.
TEST_F(GraphicsTest, ALargerOutputDrawsTheSameFrameAtItsOwnResolution) {
    screen(2560, 1440);
    Camera::setDefaultScreenSize(1280, 720);
    GameObject* o = scene->createObject("Red");
    o->setLocalPosition({2, 2, 0});
    o->addComponent<SpriteRenderer>()->picture = picture("red", 100, 100, kRed);
    draw();
    EXPECT_EQ(pixel(int(2 * 347.5f), int(2 * 532.5f)), kRed);
    EXPECT_EQ(pixel(int(2 * (347.5f + 26)), int(2 * 532.5f)), kClear);
}

// The showcase: sprites, a world text, a button with a label and a half-filled bar. Kept
// as PNGs in $WORDPETS_SHOTS when that is set, for looking at.
TEST_F(GraphicsTest, AShowcaseSceneDrawsEveryKindOfPiece) {
    const bool font = FontLibrary::instance().available();
    camera->clear = {0.55f, 0.8f, 0.95f, 1};
    auto sprite = [&](const char* name, const std::string& pic, Vec3 at, Vec3 scale = {1, 1, 1}) {
        GameObject* o = scene->createObject(name);
        o->setLocalPosition(at);
        o->setLocalScale(scale);
        auto* s = o->addComponent<SpriteRenderer>();
        s->picture = pic;
        return s;
    };
    sprite("Ground", picture("ground", 400, 60, {90, 170, 80}), {5.12f, 0.6f, 0}, {6, 4, 1})
        ->layer = "Background";
    sprite("Red", picture("red", 160, 160, kRed), {2, 2.5f, 0});
    sprite("Halves", picture("halves", 200, 160, {250, 200, 40}, {120, 60, 200}), {8.2f, 2.5f, 0},
           {-1, 1, 1});
    auto* turned = sprite("Turned", picture("blue", 120, 120, kBlue), {5.12f, 2.2f, 0});
    turned->gameObject().setLocalRotation(30);
    GameObject* word = scene->createObject("Word");
    word->setLocalPosition({5.12f, 4.6f, 0});
    auto* t = word->addComponent<TextRenderer>();
    t->text = "the cat";
    t->fontSize = 12;
    t->color = {0.1f, 0.1f, 0.3f, 1};

    GameObject* ui = canvas();
    GameObject* btn = ui->createChild("PlayButton");
    btn->setLocalPosition({0, -40, 0});
    auto* bimg = btn->addComponent<Image>();
    bimg->setAnchor({0.5f, 1});
    bimg->setPivot({0.5f, 1});
    bimg->setSize({260, 90});
    bimg->color = {0.95f, 0.55f, 0.2f, 1};
    btn->addComponent<Button>();
    GameObject* label = btn->createChild("Label");
    auto* lt = label->addComponent<Text>();
    lt->text = "Play";
    lt->fontSize = 56;
    lt->color = {1, 1, 1, 1};
    lt->setAnchors({0, 0}, {1, 1});
    lt->setSize({0, 0});
    GameObject* track = ui->createChild("Track");
    auto* tr = track->addComponent<Image>();
    tr->setAnchor({0.5f, 0});
    tr->setPivot({0.5f, 0});
    tr->setSize({600, 36});
    tr->color = {0.2f, 0.2f, 0.25f, 1};
    track->setLocalPosition({0, 30, 0});
    GameObject* bar = track->createChild("Bar");
    auto* bi = bar->addComponent<Image>();
    bi->setAnchors({0, 0}, {1, 1});
    bi->setSize({-8, -8});
    bi->color = {0.3f, 0.85f, 0.4f, 1};
    bi->filled = true;
    bi->fillAmount = 0.5f;

    const char* keep = std::getenv("WORDPETS_SHOTS");
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{1024, 768}}) {
        SCOPED_TRACE(w);
        screen(w, h);
        draw();
        const auto file = (keep ? std::filesystem::path(keep) : root()) /
                          ("showcase-" + std::to_string(w) + "x" + std::to_string(h) + ".png");
        ASSERT_TRUE(graphics->screenshot(file.string()));
        for (const char* name : {"Ground", "Red", "Halves", "Turned", "PlayButton", "Bar"})
            EXPECT_TRUE(renderInfo(*scene->find(name)).drawn) << name;
        if (font) {
            EXPECT_TRUE(renderInfo(*word).drawn);
        }
        // The bar's track shows on its right half, the fill on its left.
        const float k = h / 720.f;
        const Vec2 barLeft{w / 2.f - 150 * k, h - 48 * k}, barRight{w / 2.f + 150 * k, h - 48 * k};
        EXPECT_TRUE(pixel(barLeft).near({77, 217, 102}, 12)) << pixel(barLeft);
        EXPECT_TRUE(pixel(barRight).near({51, 51, 64}, 12)) << pixel(barRight);
        // The button hangs 40 units below the top edge, in the middle.
        EXPECT_TRUE(pixel(int(w / 2.f - 110 * k), int(60 * k)).near({242, 140, 51}, 12));
    }
}
