// The app's scene files: every way on leads somewhere, every scene that asks for the
// loading screen has one, and every button is big enough for a small finger and stays on
// the narrowest screen.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "app/LoadScene.h"
#include "app/LoadingScript.h"
#include "app/ProgressBtnScript.h"
#include "app/TouchButton.h"
#include "engine/content/ContentSceneSource.h"
#include "engine/core/World.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/render/Camera.h"

namespace wp {
namespace {

const char* const kScenes[] = {"Start",       "ChoosePet",     "MainMenu",
                               "Settings",    "ProgressScene", "GameScene",
                               "StickerBook", "GrownUps",      "ChooseChild"};

// Visits parents before their children, depth first, and asks nothing about being active, so
// hidden panels are covered too. The lambda is held in a std::function because it has to call
// itself.
void forEachObject(const Scene& s, const std::function<void(GameObject&)>& fn) {
    std::function<void(GameObject&)> walk = [&](GameObject& o) {
        fn(o);
        for (auto& c : o.children()) walk(*c);
    };
    for (auto& r : s.roots()) walk(*r);
}

class AppScenesTest : public ::testing::Test {
  protected:
    std::unique_ptr<Scene> build(const std::string& name) {
        auto s = ContentSceneSource::build(name);
        EXPECT_NE(s, nullptr) << name;
        return s;
    }
    // The scene as it stands once woken: the games menu lays out its buttons then.
    Scene* live(const std::string& name) {
        auto s = build(name);
        return s ? world_.scenes().activate(std::move(s)) : nullptr;
    }
    World world_;
};

TEST_F(AppScenesTest, EveryButtonLeadsToASceneThatExistsAndEveryLoadHasALoadingScreen) {
    const std::set<std::string> names(std::begin(kScenes), std::end(kScenes));
    for (const char* name : kScenes) {
        SCOPED_TRACE(name);
        auto scene = build(name);
        if (!scene) continue;
        // The loader and the loading screen may sit on different objects, so both flags are
        // gathered over the whole scene and compared after the walk.
        bool postsLoading = false, hasLoadingScreen = false;
        forEachObject(*scene, [&](GameObject& o) {
            if (o.getComponent<LoadScene>() || o.getComponent<ProgressBtnScript>())
                postsLoading = true;
            if (auto* l = o.getComponent<LoadingScript>()) {
                hasLoadingScreen = true;
                EXPECT_TRUE(l->loadingPanel && l->loadingBar);
            }
            auto* b = o.getComponent<TouchButton>();
            if (!b) return;
            EXPECT_TRUE(b->action.bound()) << o.path();
            if (b->action.operation == "LoadTheScene") {
                auto* target = std::get_if<std::string>(&b->argument);
                // A failed ASSERT returns from the lambda only, so the walk goes on with the next
                // object.
                ASSERT_NE(target, nullptr) << o.path();
                EXPECT_TRUE(names.contains(*target)) << o.path() << " -> " << *target;
            }
        });
        // Fails only for a scene that can start a load and has no loading screen; one that has the
        // screen but no loader passes.
        EXPECT_TRUE(hasLoadingScreen || !postsLoading);
    }
}

// World buttons at rest: at least 1.1 units across, and inside x 0.3 .. 9.9, y 0 .. 7.68,
// the part of the picture every screen shape from 4:3 to 21:9 shows.
TEST_F(AppScenesTest, ButtonsAreBigAndInsideTheNarrowestScreen) {
    for (const char* name : kScenes) {
        std::unique_ptr<Scene> built;
        Scene* scene = nullptr;
        if (std::string(name) == "ProgressScene") {
            // The games menu lays its grid out for the screen it is on: the narrowest one.
            const int w = Camera::defaultScreenWidth(), h = Camera::defaultScreenHeight();
            Camera::setDefaultScreenSize(1024, 768);
            scene = live(name);
            Camera::setDefaultScreenSize(w, h);
        } else {
            built = build(name);
            scene = built.get();
        }
        if (!scene) continue;
        forEachObject(*scene, [&](GameObject& o) {
            if (!o.getComponent<TouchButton>()) return;
            SCOPED_TRACE(std::string(name) + " " + o.path());
            auto* box = o.getComponent<BoxCollider2D>();
            ASSERT_NE(box, nullptr);
            const Vec3 s = o.worldScale();
            const float w = box->size.x * std::fabs(s.x), h = box->size.y * std::fabs(s.y);
            const Vec2 c = box->worldCenter();
            EXPECT_GE(std::fmin(w, h), 1.1f);
            EXPECT_GE(c.x - w / 2, 0.3f);
            EXPECT_LE(c.x + w / 2, 9.9f);
            EXPECT_GE(c.y - h / 2, 0.f);
            EXPECT_LE(c.y + h / 2, 7.68f);
        });
    }
}

TEST_F(AppScenesTest, TheMenusAndTheGameHoldTheirNamedObjects) {
    Scene* progress = live("ProgressScene");
    ASSERT_NE(progress, nullptr);
    for (int n = 1; n <= 6; ++n) {
        GameObject* b = progress->find("GameBtn" + std::to_string(n));
        ASSERT_NE(b, nullptr) << n;
        auto* button = b->getComponent<TouchButton>();
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->action.operation, "goToGame");
        EXPECT_EQ(std::get<int>(button->argument), n);
    }
    EXPECT_NE(progress->find("homeBtn"), nullptr);

    auto menu = build("MainMenu");
    ASSERT_NE(menu, nullptr);
    for (const char* n : {"PlayBtn", "SettingsBtn", "StickerBtn"})
        EXPECT_NE(menu->find(n), nullptr) << n;

    auto game = build("GameScene");
    ASSERT_NE(game, nullptr);
    for (const char* n : {"GameManager", "ScoreText", "ScoreBg", "RepeatAudio", "RepeatBtn",
                          "Background", "Background2", "GameCanvas", "BtnText", "homeBtn"})
        EXPECT_NE(game->find(n), nullptr) << n;
    // The way back from a game is the game menu, which turns the music up again.
    auto* home = game->find("homeBtn")->getComponent<TouchButton>();
    EXPECT_EQ(std::get<std::string>(home->argument), "ProgressScene");

    auto choose = build("ChoosePet");
    ASSERT_NE(choose, nullptr);
    for (const char* n :
         {"ArrowNextBtn", "ArrowPreviousBtn", "PickCoda", "PickLuna", "PickPatch", "PickRusty"})
        EXPECT_NE(choose->find(n, true), nullptr) << n;
    auto settings = build("Settings");
    ASSERT_NE(settings, nullptr);
    for (const char* n : {"ChooseCharactersPanel", "LevelAndMusicSettingsPanel", "CurrentPetText"})
        EXPECT_NE(settings->find(n, true), nullptr) << n;
}

}  // namespace
}  // namespace wp
