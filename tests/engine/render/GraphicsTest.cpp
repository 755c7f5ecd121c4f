#include "engine/render/Graphics.h"

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <functional>
#include <mutex>

#include "engine/core/BackgroundJobs.h"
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

// A piece that keeps its size gets a texture made at that size on the screen (turned over
// if it is drawn mirrored), and looks the same drawn from it; one on the move does not,
// and textures no longer drawn go.
TEST_F(GraphicsTest, APieceDrawnAtOneSizeIsCopiedFromATextureOfThatSize) {
    screen(1280, 720);  // 93.75 pixels a unit: a 200-pixel picture is rescaled to 94
    const std::string halves = picture("halves", 200, 200, kRed, kBlue);
    GameObject& plain = sprite("Plain", halves, {3, 3.84f, 0})->gameObject();
    GameObject& mirrored = sprite("Mirrored", halves, {7, 3.84f, 0}, {-1, 1, 1})->gameObject();
    const Vec2 plainAt{1280 / 2.f + (3 - 5.12f) * 93.75f, 360};
    const Vec2 mirroredAt{1280 / 2.f + (7 - 5.12f) * 93.75f, 360};
    struct Probe {
        Vec2 at;
        Rgba colour;
    };
    const std::vector<Probe> probes{
        {plainAt + Vec2{-30, 0}, kRed},     {plainAt + Vec2{30, 0}, kBlue},
        {mirroredAt + Vec2{-30, 0}, kBlue}, {mirroredAt + Vec2{30, 0}, kRed},
        {plainAt + Vec2{-40, -40}, kRed},   {mirroredAt + Vec2{40, 40}, kRed}};
    auto check = [&] {
        for (const Probe& p : probes)
            EXPECT_TRUE(pixel(p.at).near(p.colour, 40))
                << p.at.x << "," << p.at.y << ": " << pixel(p.at);
    };
    draw();
    EXPECT_EQ(graphics->screenSizedCount(), 0) << "the first frame rescales";
    check();
    for (int i = 0; i < 8; ++i) draw();
    EXPECT_EQ(graphics->screenSizedCount(), 2);
    EXPECT_EQ(graphics->sizedTextures(), 2u);
    check();

    // Growing a little each frame: drawn rescaled, no texture made for every size.
    for (int i = 1; i <= 10; ++i) {
        plain.setLocalScale({1 + 0.03f * float(i), 1 + 0.03f * float(i), 1});
        draw();
        EXPECT_EQ(graphics->screenSizedCount(), 1) << "only the mirrored piece holds still";
    }
    EXPECT_EQ(graphics->sizedTextures(), 2u);

    plain.setActive(false);
    mirrored.setActive(false);
    for (int i = 0; i < 200; ++i) draw();
    EXPECT_EQ(graphics->sizedTextures(), 0u);
}

// Under an opaque picture that covers the whole screen nothing is drawn, and the screen is
// not cleared first; a cover that leaves an edge open, or is see-through, hides nothing.
TEST_F(GraphicsTest, NothingIsDrawnUnderAnOpaquePictureCoveringTheScreen) {
    screen(1280, 720);
    camera->clear = {1, 1, 1, 1};
    sprite("Under", picture("red", 100, 100, kRed), {5.12f, 3.84f, 0})->order = -1;
    SpriteRenderer* cover =
        sprite("Cover", opaquePicture("green", 200, 120, kGreen), {5.12f, 3.84f, 0}, {15, 15, 1});
    sprite("Over", picture("blue", 100, 100, kBlue), {5.12f, 3.84f, 0})->order = 1;

    struct Case {
        const char* what;
        Vec3 coverAt;
        float coverAlpha;
        int hidden;
        Rgba leftEdge;
    };
    const Case cases[] = {
        {"covering", {5.12f, 3.84f, 0}, 1, 1, kGreen},
        {"an edge open", {8.5f, 3.84f, 0}, 1, 0, kWhite},
        {"see-through", {5.12f, 3.84f, 0}, 0.5f, 0, {128, 255, 128}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cover->gameObject().setLocalPosition(c.coverAt);
        cover->color = {1, 1, 1, c.coverAlpha};
        draw();
        EXPECT_EQ(graphics->hiddenCount(), c.hidden);
        EXPECT_TRUE(pixel(2, 360).near(c.leftEdge, 3)) << pixel(2, 360);
        EXPECT_EQ(pixel(640, 360), kBlue);
    }
}

// A chain of opaque panels side by side (the menu's scrolling hills) covers the screen as
// one backdrop does, as long as they overlap and each reaches from the top to the bottom.
TEST_F(GraphicsTest, NothingIsDrawnUnderOpaquePanelsSideBySideCoveringTheScreen) {
    // 93.75 pixels a unit, x = 5.12 in the middle. Each panel is 7 units by 8: 656 by 750
    // pixels, reaching past the top and the bottom; the left one from x = -9 to 647.
    screen(1280, 720);
    camera->clear = {1, 1, 1, 1};
    sprite("Under", picture("red", 100, 100, kRed), {5.29f, 3.84f, 0})->order = -1;
    sprite("Left", opaquePicture("green", 200, 200, kGreen), {1.7f, 3.84f, 0}, {7, 8, 1});
    SpriteRenderer* right =
        sprite("Right", opaquePicture("blue", 200, 200, kBlue), {8.6f, 3.84f, 0}, {7, 8, 1});

    struct Case {
        const char* what;
        float rightX, rightHeight;  // units
        int hidden;
        // x = 656 lies between the left panel's right edge and where the right one starts
        // after a gap.
        Rgba middle, top;  // at y = 360 and y = 5
    };
    const Case cases[] = {
        {"overlapping by 8 px (from 639)", 8.6f, 8, 1, kBlue, kBlue},
        {"a gap of 20 px (from 667)", 8.9f, 8, 0, kRed, kWhite},
        {"the right one short of the top and bottom", 8.6f, 7, 0, kBlue, kWhite},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        right->gameObject().setLocalPosition({c.rightX, 3.84f, 0});
        right->gameObject().setLocalScale({7, c.rightHeight, 1});
        draw();
        EXPECT_EQ(graphics->hiddenCount(), c.hidden);
        EXPECT_EQ(pixel(656, 360), c.middle) << pixel(656, 360);
        EXPECT_EQ(pixel(656, 5), c.top) << pixel(656, 5);
        EXPECT_EQ(pixel(300, 360), kGreen);
        EXPECT_EQ(pixel(1270, 360), kBlue);
    }
}

// A plain rectangle (a dimming panel) blends its colour over what is under it.
TEST_F(GraphicsTest, APlainRectangleBlendsItsColourByItsAlpha) {
    screen(1280, 720);
    camera->clear = {0, 1, 0, 1};
    GameObject* panel = canvas()->createChild("Dim");
    auto* img = panel->addComponent<Image>();
    img->setAnchors({0, 0}, {1, 1});
    img->setSize({0, 0});
    img->color = {1, 0, 0, 0.5f};
    draw();
    EXPECT_TRUE(pixel(640, 360).near({128, 128, 0}, 3)) << pixel(640, 360);
    EXPECT_TRUE(pixel(1, 1).near({128, 128, 0}, 3)) << pixel(1, 1);
}

// A text that swells is drawn from its last rendering while it changes size, and rendered
// anew at its final size once that holds.
TEST_F(GraphicsTest, ATextChangingSizeIsRenderedAgainOnlyOnceItsSizeHolds) {
    if (!FontLibrary::instance().available()) GTEST_SKIP() << "no font";
    screen(1280, 720);
    GameObject* word = scene->createObject("Word");
    word->setLocalPosition({5.12f, 3.84f, 0});
    auto* t = word->addComponent<TextRenderer>();
    t->text = "swell";
    t->fontSize = 40;
    draw();
    const std::uint64_t first = graphics->textRenders();
    EXPECT_GE(first, 1u);
    for (int i = 1; i <= 12; ++i) {
        word->setLocalScale({1 + 0.02f * float(i), 1 + 0.02f * float(i), 1});
        draw();
        EXPECT_TRUE(renderInfo(*word).drawn);
    }
    EXPECT_EQ(graphics->textRenders(), first);
    for (int i = 0; i < 8; ++i) draw();
    EXPECT_EQ(graphics->textRenders(), first + 1);
    for (int i = 0; i < 8; ++i) draw();
    EXPECT_EQ(graphics->textRenders(), first + 1);
}

// A big picture (a backdrop) is made at its size on the screen from its first frame, from its
// pixels, mirrored as it is drawn.
TEST_F(GraphicsTest, ABigPictureIsMadeAtItsSizeFromItsFirstFrameTurnedAsDrawn) {
    screen(1280, 720);
    struct Case {
        const char* what;
        Vec3 scale;
        Rgba left, right;
    };
    const Case cases[] = {
        {"upright", {5, 5, 1}, kRed, kBlue},
        {"mirrored", {-5, 5, 1}, kBlue, kRed},
        {"upside down", {5, -5, 1}, kRed, kBlue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string halves = picture(std::string("big-") + c.what, 400, 200, kRed, kBlue);
        GameObject& o = sprite(c.what, halves, {5.12f, 3.84f, 0}, c.scale)->gameObject();
        draw();
        EXPECT_EQ(graphics->screenSizedCount(), 1);
        EXPECT_TRUE(pixel(640 - 200, 360).near(c.left, 8)) << pixel(640 - 200, 360);
        EXPECT_TRUE(pixel(640 + 200, 360).near(c.right, 8)) << pixel(640 + 200, 360);
        o.setActive(false);
    }
}

// A frame that would put the same pixels on the output is not drawn at all; moving a whole
// pixel, fading, a new text or a forced frame draws again.
TEST_F(GraphicsTest, AFrameIsDrawnOnlyWhenItsPixelsWouldChange) {
    if (!FontLibrary::instance().available()) GTEST_SKIP() << "no font";
    screen(1280, 720);  // 93.75 pixels a unit: the piece's left edge is at x 593.125
    camera->clear = {1, 1, 1, 1};
    SpriteRenderer* piece = sprite("Piece", picture("red", 200, 200, kRed), {5.12f, 3.84f, 0});
    GameObject* label = scene->createObject("Label");
    label->setLocalPosition({2, 6, 0});
    auto* text = label->addComponent<TextRenderer>();
    text->text = "cat";
    // The first frame may wait for the worker to decode the piece; the next ones draw while
    // textures at the screen's sizes are made; then it settles.
    if (!graphics->drawChanged()) {
        BackgroundJobs::finishAll();
        EXPECT_TRUE(graphics->drawChanged());
    }
    int drawn = 0;
    for (int i = 0; i < 20; ++i) drawn += graphics->drawChanged() ? 1 : 0;
    EXPECT_LE(drawn, 3);
    paint(kGreen);
    EXPECT_FALSE(graphics->drawChanged());
    EXPECT_EQ(pixel(640, 360), kGreen) << "a frame not drawn leaves the output alone";

    GameObject& obj = piece->gameObject();
    struct Case {
        const char* what;
        std::function<void()> change;
        bool draws;
    };
    const float px = 1 / 93.75f;
    const Case cases[] = {
        {"a fifth of a pixel to the right",
         [&] {
             obj.setLocalPosition({5.12f + 0.2f * px, 3.84f, 0});
         },
         false},
        {"a whole pixel to the right",
         [&] {
             obj.setLocalPosition({5.12f + 1.2f * px, 3.84f, 0});
         },
         true},
        {"faded a little",
         [&] {
             piece->color = {1, 1, 1, 0.9f};
         },
         true},
        {"a new word", [&] { text->text = "dog"; }, true},
        {"hidden", [&] { obj.setActive(false); }, true},
        {"nothing", [] {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        EXPECT_EQ(graphics->drawChanged(), c.draws);
        for (int i = 0; i < 10; ++i) graphics->drawChanged();  // settled again
    }
    paint(kGreen);
    EXPECT_TRUE(graphics->drawChanged(true)) << "forced";
    EXPECT_EQ(pixel(640, 360), kWhite);
}

// Where frames are drawn only when they change, a big picture's first size is made on the
// worker and the frame waits for it (nothing drawn meanwhile); what is drawn then is what a
// frame made at once shows, pixel for pixel. A forced frame never waits.
// Where frames may wait (drawChanged), a big picture is scaled to its size on the screen on
// the worker, and a picture not decoded yet is decoded there; the frame is held back
// meanwhile, unless it is forced. Either way it shows what drawing at once shows.
TEST_F(GraphicsTest, PicturesAreMadeOnTheWorkerWhileTheFrameWaits) {
    struct Case {
        const char* what;
        int w, h;  // layout pixels
        float scale;
        int screenSized;
    };
    const Case cases[] = {
        {"a backdrop", 400, 200, 5.3f, 1},
        {"a piece, first drawn from its own texture", 100, 100, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string halves =
            picture(std::string("halves-") + std::to_string(c.w), c.w, c.h, kRed, kBlue);
        auto frame = [&](bool onWorker, bool force) {
            ContentLoader::instance().clearCache();  // not decoded yet
            screen(1280, 720);
            GameObject& obj =
                sprite("Halves", halves, {5.12f, 3.84f, 0}, {c.scale, c.scale, 1})->gameObject();
            std::vector<Rgba> seen;
            if (onWorker) {
                paint(kGreen);
                if (!graphics->drawChanged(force)) {
                    EXPECT_FALSE(force) << "a forced frame does not wait";
                    EXPECT_EQ(pixel(640, 360), kGreen) << "nothing drawn while it waits";
                    BackgroundJobs::finishAll();
                    EXPECT_TRUE(graphics->drawChanged());
                }
            } else {
                draw();
            }
            EXPECT_EQ(graphics->screenSizedCount(), c.screenSized);
            for (int y = 0; y < 720; y += 37)
                for (int x = 0; x < 1280; x += 41) seen.push_back(pixel(x, y));
            obj.setActive(false);
            return seen;
        };
        const std::vector<Rgba> atOnce = frame(false, false);
        EXPECT_EQ(frame(true, false), atOnce);
        EXPECT_EQ(frame(true, true), atOnce);
    }
}

// A piece whose pixels came from the worker while frames waited long enough for its size to
// count as steady is still made at its later sizes from a texture of its own: its file is
// not decoded again for each new size (here it is gone, so that would draw nothing).
TEST_F(GraphicsTest, APieceDecodedWhileFramesWaitIsMadeAtNewSizesFromItsOwnTexture) {
    screen(1280, 720);
    camera->clear = {1, 1, 1, 1};
    SpriteRenderer* piece = sprite("Piece", picture("piece", 100, 100, kRed), {5.12f, 3.84f, 0});
    std::mutex m;
    std::condition_variable cv;
    bool go = false;
    BackgroundJobs::start(  // holds the worker, so the piece's decode waits behind it
        [&] {
            std::unique_lock lock(m);
            cv.wait(lock, [&] { return go; });
        },
        nullptr);
    for (int i = 0; i < 8; ++i) EXPECT_FALSE(graphics->drawChanged()) << "frame " << i;
    {
        std::lock_guard lock(m);
        go = true;
    }
    cv.notify_all();
    BackgroundJobs::finishAll();
    const auto file = ContentLoader::instance().resolve("pictures/piece", ".png");
    ASSERT_TRUE(file);
    std::filesystem::remove(*file);
    for (int i = 0; i < 10; ++i) graphics->drawChanged();
    piece->gameObject().setLocalScale({1.5f, 1.5f, 1});
    for (int i = 0; i < 10; ++i) graphics->drawChanged();
    paint(kGreen);
    EXPECT_TRUE(graphics->drawChanged(true));
    EXPECT_EQ(graphics->screenSizedCount(), 1);
    EXPECT_EQ(pixel(640, 360), kRed);
    EXPECT_EQ(pixel(640 + 30, 360), kRed) << "drawn at its new size (70 px across, was 47)";
}
