#pragma once
// A small world for drawing tests: a temporary content root with pictures made here, a
// scene with the game camera, and a software renderer drawing into a surface whose pixels
// the test reads back.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/ContentLoader.h"
#include "engine/content/ContentSceneSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/ui/Canvas.h"
#include "support/TempFolder.h"

namespace wp::test {

struct Rgba {
    int r = 0, g = 0, b = 0, a = 255;
    bool operator==(const Rgba&) const = default;
    bool near(Rgba o, int tol = 8) const {
        return std::abs(r - o.r) <= tol && std::abs(g - o.g) <= tol && std::abs(b - o.b) <= tol;
    }
};

inline std::ostream& operator<<(std::ostream& os, const Rgba& c) {
    return os << "(" << c.r << "," << c.g << "," << c.b << "," << c.a << ")";
}

constexpr Rgba kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kWhite{255, 255, 255};
// The camera's clear colour in these tests.
constexpr Rgba kClear{0, 0, 0};

class RenderFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(folder_.path().empty());
        root_ = folder_.path();
        std::filesystem::create_directories(root_ / "pictures");
        ASSERT_TRUE(ContentLoader::instance().setRoot(root_));
        scene = world.scenes().activate(std::make_unique<Scene>("RenderTest"));
        GameObject* camObj = scene->createObject("Main Camera");
        camObj->setLocalPosition({5.12f, 3.84f, 0});
        camera = camObj->addComponent<Camera>();
        camera->clear = {0, 0, 0, 1};
    }

    void TearDown() override {
        graphics.reset();
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (surface_) SDL_FreeSurface(surface_);
        Camera::setDefaultScreenSize(1280, 720);
        ContentLoader::instance().clearCache();
    }

    // The screen the next draws go to.
    void screen(int w, int h) {
        graphics.reset();
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (surface_) SDL_FreeSurface(surface_);
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface_, nullptr);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        ASSERT_NE(renderer_, nullptr) << SDL_GetError();
        Camera::setDefaultScreenSize(w, h);
        graphics = std::make_unique<Graphics>(renderer_);
    }

    void draw() { graphics->draw(); }

    Rgba pixel(int x, int y) const {
        auto* p = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    Rgba pixel(Vec2 at) const { return pixel(int(at.x), int(at.y)); }
    // Paints the whole output one colour behind the renderer's back (to see whether a frame
    // touched it).
    void paint(Rgba c) {
        SDL_FillRect(surface_, nullptr,
                     SDL_MapRGB(surface_->format, Uint8(c.r), Uint8(c.g), Uint8(c.b)));
    }

    // Writes pictures/NAME.png: `w` x `h` of one colour, or two halves (left, right).
    std::string picture(const std::string& name, int w, int h, Rgba left, Rgba right) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const Rgba c = x < w / 2 ? left : right;
                auto* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
                p[0] = Uint8(c.r), p[1] = Uint8(c.g), p[2] = Uint8(c.b), p[3] = Uint8(c.a);
            }
        const auto file = root_ / "pictures" / (name + ".png");
        EXPECT_EQ(IMG_SavePNG(s, file.string().c_str()), 0) << IMG_GetError();
        SDL_FreeSurface(s);
        return "pictures/" + name;
    }
    std::string picture(const std::string& name, int w, int h, Rgba c) {
        return picture(name, w, h, c, c);
    }
    // Writes pictures/NAME.png of one colour with no alpha channel: an opaque picture.
    std::string opaquePicture(const std::string& name, int w, int h, Rgba c) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
        SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, Uint8(c.r), Uint8(c.g), Uint8(c.b)));
        const auto file = root_ / "pictures" / (name + ".png");
        EXPECT_EQ(IMG_SavePNG(s, file.string().c_str()), 0) << IMG_GetError();
        SDL_FreeSurface(s);
        return "pictures/" + name;
    }

    // A touch on the UI at a screen point, as the input system delivers it.
    Component* tap(Vec2 screenPx) {
        Component* c = Canvas::hitTest(screenPx);
        if (c) {
            c->onPointerDown(screenPx);
            c->onPointerUp(screenPx);
        }
        return c;
    }

    // Writes scenes/NAME.json, builds it strictly and makes it the active scene (the
    // fixture's own scene and camera go).
    void writeScene(const std::string& name, const std::string& json) {
        std::filesystem::create_directories(root_ / "scenes");
        std::ofstream out(root_ / "scenes" / (name + ".json"));
        out << json;
    }
    Scene* loadScene(const std::string& name, const std::string& json) {
        writeScene(name, json);
        auto built = ContentSceneSource::build(name);
        EXPECT_NE(built, nullptr) << "scene " << name << " did not build";
        if (!built) return nullptr;
        scene = world.scenes().activate(std::move(built));
        camera = Camera::main();
        return scene;
    }

    // A sprite of the fixture's scene showing `pic`.
    SpriteRenderer* sprite(const std::string& name, const std::string& pic, Vec3 at,
                           Vec3 scale = {1, 1, 1}) {
        GameObject* o = scene->createObject(name);
        o->setLocalPosition(at);
        o->setLocalScale(scale);
        auto* s = o->addComponent<SpriteRenderer>();
        s->picture = pic;
        return s;
    }

    GameObject* canvas(const std::string& name = "Canvas") {
        GameObject* o = scene->createObject(name);
        o->addComponent<Canvas>();
        return o;
    }

    const std::filesystem::path& root() const { return root_; }

    World world;
    Scene* scene = nullptr;
    Camera* camera = nullptr;
    std::unique_ptr<Graphics> graphics;

  private:
    test::TempFolder folder_{"render"};
    std::filesystem::path root_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

}  // namespace wp::test
