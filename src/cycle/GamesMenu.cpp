/*
 * Makes the menu's game buttons from one prefab and arranges them in a grid that suits the visible
 * width. awake() creates and fills in the buttons, then placeButtons() has layout() compute the
 * grid and applies its cells and scale. update() repeats the placing when the width has changed
 * since the last time. Buttons and cells are matched by index, so buttons_ must keep the order of
 * the games.
 */
#include "cycle/GamesMenu.h"

#include <algorithm>
#include <cmath>

#include "app/ButtonEffects.h"
#include "app/TouchButton.h"
#include "cycle/GameRules.h"
#include "engine/content/Prefab.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

namespace wp {

WP_COMPONENT(GamesMenu, t) {
    t.field("buttonTemplate", &GamesMenu::buttonTemplate)
        .field("firstDelay", &GamesMenu::firstDelay)
        .field("delayStep", &GamesMenu::delayStep);
}

namespace {

// The game camera's height when no camera is live yet.
constexpr float kViewHeight = 7.68f;
// Grids whose buttons differ less than this in size count as equally big.
constexpr float kSameScale = 1e-4f;

}  // namespace

GamesMenu::Grid GamesMenu::layout(int count, float width) {
    Grid best;
    if (count <= 0) return best;
    // The lower limit keeps the scale above zero on a screen narrower than its two margins.
    const float usableWidth = std::max(width - 2 * kSideMargin, kCell.x * 0.1f);
    const float usableHeight = kTop - kBottom;
    int bestEmpty = 0;
    float bestRoom = 0;
    // Six buttons on a width of 10.24 have 9.64 by 5.6 to fill: two columns need three rows and
    // reach scale 0.67, three columns need two rows and reach 1, four columns reach 0.75. Three
    // columns win.
    for (int columns = 1; columns <= count; ++columns) {
        // Rounds up, so that an incomplete row counts: 7 buttons in 3 columns take 3 rows and
        // leave 2 cells empty.
        const int rows = (count + columns - 1) / columns;
        // How big the buttons may grow: `room` without the cap, to choose between grids
        // that both reach full size.
        const float room =
            std::min(usableWidth / (columns * kCell.x), usableHeight / (rows * kCell.y));
        const float scale = std::min(1.0f, room);
        const int empty = columns * rows - count;
        const bool bigger = scale > best.scale + kSameScale;
        const bool asBig = std::fabs(scale - best.scale) <= kSameScale;
        // A clearly bigger scale wins; at equal scale the grid with fewer empty cells, and after
        // that the one with more room to spare.
        if (best.columns == 0 || bigger ||
            (asBig && (empty < bestEmpty || (empty == bestEmpty && room > bestRoom)))) {
            best.columns = columns;
            best.rows = rows;
            best.scale = scale;
            bestEmpty = empty;
            bestRoom = room;
        }
    }
    const Vec2 pitch{kCell.x * best.scale, kCell.y * best.scale};
    // Rows run downwards and are centred on kCentre.y: two rows at full size stand at 4.65 and
    // 1.85.
    const float topRow = kCentre.y + (best.rows - 1) * pitch.y / 2;
    for (int i = 0; i < count; ++i) {
        const int row = i / best.columns;
        // The last row is centred by its own count: 5 buttons in 3 columns leave 2 for it, which
        // at full size start at x 3.52.
        const int inRow = std::min(best.columns, count - row * best.columns);
        const float left = kCentre.x - (inRow - 1) * pitch.x / 2;
        best.cells.push_back({left + (i % best.columns) * pitch.x, topRow - row * pitch.y});
    }
    return best;
}

float GamesMenu::visibleWidth() {
    if (const Camera* cam = Camera::main()) return 2 * cam->halfWidth();
    const int h = std::max(1, Camera::defaultScreenHeight());
    return kViewHeight * static_cast<float>(Camera::defaultScreenWidth()) / static_cast<float>(h);
}

void GamesMenu::awake() {
    std::vector<const GameRules*> games = GameRules::listed();
    if (static_cast<int>(games.size()) > kMostGames) {
        Log::write("GamesMenu: " + std::to_string(games.size()) +
                   " games; the menu shows the first " + std::to_string(kMostGames));
        // The list is sorted by game number, so the games cut off are those with the highest
        // numbers.
        games.resize(kMostGames);
    }
    Scene& scene = *gameObject().scene();
    for (std::size_t i = 0; i < games.size(); ++i) {
        const GameRules& game = *games[i];
        GameObject* button = Prefab::instantiate(buttonTemplate, scene);
        if (!button) {
            Log::write("GamesMenu: no button template \"" + buttonTemplate + "\"; no game buttons");
            return;
        }
        button->setName("GameBtn" + std::to_string(game.gameNumber));
        if (auto* picture = button->getComponent<SpriteRenderer>())
            picture->setPicture(std::string(game.menuPicture));
        if (auto* touch = button->getComponent<TouchButton>()) touch->argument = game.gameNumber;
        // With the default values the third button waits 0.5 + 2 * 0.12 = 0.74 seconds.
        if (auto* slide = button->getComponent<ButtonEffects>())
            slide->delayValue = firstDelay + delayStep * static_cast<float>(i);
        buttons_.emplace_back(button);
    }
    placeButtons();
}

void GamesMenu::update(float) {
    if (std::fabs(visibleWidth() - laidOutFor_) > kSameScale) placeButtons();
}

void GamesMenu::placeButtons() {
    laidOutFor_ = visibleWidth();
    const Grid grid = layout(static_cast<int>(buttons_.size()), laidOutFor_);
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        GameObject* button = buttons_[i].get();
        // A button that is gone still counts in the grid, so its cell stays empty and the others
        // keep their places.
        if (!button) continue;
        button->setPosition({grid.cells[i].x, grid.cells[i].y, 0});
        button->setLocalScale({grid.scale, grid.scale, 1});
    }
}

}  // namespace wp
