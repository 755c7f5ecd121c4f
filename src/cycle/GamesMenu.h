#pragma once
// The games menu: one button for each game of the registry (GameRules::listed), named
// "GameBtnN" by its game number, showing the game's menu picture and calling "goToGame" with
// its number. The buttons stand in a grid in the band under the caption: as many columns as
// give the biggest buttons on this screen (never bigger than their pictures), an incomplete
// last row centred, and they slide in one after another. The grid is laid out again when the
// screen changes shape.
//
// Scene file: {"name": "GamesMenu", "components": [{"type": "GamesMenu"}]}, with the
// button's template in prefabs/GameButton.json (picture, box, TouchButton, ProgressBtnScript,
// ButtonEffects).
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace wp {

class GamesMenu : public Component {
  public:
    // The most buttons the grid lays out; games past it are left off, with a log line.
    static constexpr int kMostGames = 12;
    // One cell of the grid at full size: the button's picture and the gap around it.
    static constexpr Vec2 kCell{3.2f, 2.8f};
    // The band the grid fills: centred on x = kCentre.x, from y = kBottom to y = kTop.
    static constexpr Vec2 kCentre{5.12f, 3.25f};
    static constexpr float kBottom = 0.45f, kTop = 6.05f;
    // Kept free at the left and right edge of the screen.
    static constexpr float kSideMargin = 0.3f;

    std::string buttonTemplate = "prefabs/GameButton";
    float firstDelay = 0.5f;  // the first button's slide-in, in seconds
    float delayStep = 0.12f;  // each later button takes this much longer

    struct Grid {
        int columns = 0;
        int rows = 0;
        float scale = 0;          // of a button, 1 at full size
        std::vector<Vec2> cells;  // the centre of each button, in order
    };
    // The grid of `count` buttons on a screen `visibleWidth` world units wide.
    static Grid layout(int count, float visibleWidth);

    void awake() override;
    void update(float dt) override;

  private:
    void placeButtons();
    static float visibleWidth();

    std::vector<Ref<GameObject>> buttons_;
    float laidOutFor_ = 0;
};

}  // namespace wp
