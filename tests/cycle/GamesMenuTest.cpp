#include "cycle/GamesMenu.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/ButtonEffects.h"
#include "app/TouchButton.h"
#include "cycle/GameRules.h"
#include "engine/content/ContentSceneSource.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"

namespace wp {
namespace {

// The game camera shows 7.68 units of height; the width follows the screen.
struct Screen {
    const char* name;
    float width;  // world units
};
const Screen kScreens[] = {{"4:3", 10.24f},   {"4:3 fitted", 10.77f}, {"16:10", 12.288f},
                           {"16:9", 13.653f}, {"20:9", 17.067f},      {"21:9", 17.92f}};

// Every count the menu takes on every screen shape: the buttons stay on the screen and in
// the band under the caption, never overlap, and stay big enough for a small finger.
TEST(GamesMenuTest, EveryCountFromOneToTwelveFitsEveryScreenShape) {
    const float buttonW = 2.8f, buttonH = 2.6f;  // the button's picture and box at full size
    for (const Screen& screen : kScreens) {
        for (int count = 1; count <= 12; ++count) {
            SCOPED_TRACE(std::string(screen.name) + ", " + std::to_string(count) + " games");
            const GamesMenu::Grid g = GamesMenu::layout(count, screen.width);
            ASSERT_EQ(static_cast<int>(g.cells.size()), count);
            EXPECT_GE(g.columns * g.rows, count);
            EXPECT_LT((g.rows - 1) * g.columns, count);  // no empty row
            EXPECT_LE(g.scale, 1.0f);
            EXPECT_GE(buttonH * g.scale, 1.6f);
            const float left = 5.12f - screen.width / 2, right = 5.12f + screen.width / 2;
            const float w = buttonW * g.scale, h = buttonH * g.scale;
            for (int i = 0; i < count; ++i) {
                const Vec2 c = g.cells[i];
                EXPECT_GE(c.x - w / 2, left + 0.29f) << i;
                EXPECT_LE(c.x + w / 2, right - 0.29f) << i;
                EXPECT_GE(c.y - h / 2, 0.45f) << i;
                EXPECT_LE(c.y + h / 2, 6.1f) << i;  // the caption and home button above
                for (int j = 0; j < i; ++j) {
                    const Vec2 o = g.cells[j];
                    EXPECT_TRUE(std::fabs(c.x - o.x) >= w || std::fabs(c.y - o.y) >= h)
                        << i << " and " << j << " overlap";
                }
            }
        }
    }
}

// A few grids a child would see; six games on the narrowest screen stand where the menu's
// hand-placed buttons stood.
TEST(GamesMenuTest, TheGridsChosenForSomeCounts) {
    struct Case {
        int count;
        float width;
        int columns, rows;
    };
    for (const Case& c : {Case{6, 10.24f, 3, 2}, Case{6, 17.92f, 3, 2}, Case{1, 10.24f, 1, 1},
                          Case{4, 10.24f, 2, 2}, Case{4, 17.92f, 4, 1}, Case{7, 13.653f, 4, 2},
                          Case{12, 10.24f, 4, 3}, Case{12, 17.92f, 6, 2}}) {
        SCOPED_TRACE(std::to_string(c.count) + " games, width " + std::to_string(c.width));
        const GamesMenu::Grid g = GamesMenu::layout(c.count, c.width);
        EXPECT_EQ(g.columns, c.columns);
        EXPECT_EQ(g.rows, c.rows);
    }
    const GamesMenu::Grid six = GamesMenu::layout(6, 10.24f);
    EXPECT_FLOAT_EQ(six.scale, 1.0f);
    const Vec2 placed[] = {{1.92f, 4.65f}, {5.12f, 4.65f}, {8.32f, 4.65f},
                           {1.92f, 1.85f}, {5.12f, 1.85f}, {8.32f, 1.85f}};
    for (int i = 0; i < 6; ++i) {
        EXPECT_NEAR(six.cells[i].x, placed[i].x, 1e-4) << i;
        EXPECT_NEAR(six.cells[i].y, placed[i].y, 1e-4) << i;
    }
    // Seven on a wide screen: four above, the last three centred under them.
    const GamesMenu::Grid seven = GamesMenu::layout(7, 13.653f);
    EXPECT_NEAR(seven.cells[5].x, 5.12f, 1e-4);
    EXPECT_NEAR(seven.cells[4].x + seven.cells[6].x, 2 * 5.12f, 1e-4);
}

// The games menu of the real content: a button for every game of the registry, named by its
// number, showing its picture, starting its game, and sliding in after the one before.
TEST(GamesMenuTest, TheMenuHasAButtonForEveryRegisteredGame) {
    World world;
    Scene* menu = world.scenes().activate(ContentSceneSource::build("ProgressScene"));
    ASSERT_NE(menu, nullptr);
    float lastDelay = 0;
    const auto games = GameRules::listed();
    ASSERT_FALSE(games.empty());
    for (const GameRules* game : games) {
        SCOPED_TRACE(std::string(game->key));
        GameObject* b = menu->find("GameBtn" + std::to_string(game->gameNumber));
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->getComponent<SpriteRenderer>()->picture, game->menuPicture);
        auto* touch = b->getComponent<TouchButton>();
        EXPECT_EQ(touch->action.operation, "goToGame");
        EXPECT_EQ(std::get<int>(touch->argument), game->gameNumber);
        const float delay = b->getComponent<ButtonEffects>()->delayValue;
        EXPECT_GT(delay, lastDelay);
        lastDelay = delay;
    }
}

}  // namespace
}  // namespace wp
