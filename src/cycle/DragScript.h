#pragma once
// The drag handler of drag pieces (spelling's letters, first words' word pieces): the piece
// follows the finger from the point where it was gripped, and its game hears of the pick-up,
// the first drag event of each drag and the release, through PieceGame on "GameManager".
// The handler never puts a piece back itself; the game decides where it goes. With keys, the
// game's dropTargets are where the focus carries the piece.
#include <string>

#include "cycle/PieceGame.h"
#include "engine/core/Component.h"
#include "engine/input/KeyFocus.h"

namespace wp {

class DragScript : public Component, public KeyCarry {
  public:
    // Set by the game that makes the piece.
    std::string currentGame;  // the game key, e.g. "spelling"
    int spriteNum = 0;        // letter position in the word, or the word piece's slot
    std::string letter;       // the letter's clip name; word pieces have none

    Vec3 offset{};           // piece position minus the finger, taken at touch down
    bool objTapped = false;  // the game has heard of this drag

    void start() override;
    void onPointerDown(Vec2 world) override;
    void onPointerDrag(Vec2 world) override;
    void onPointerUp(Vec2 world) override;
    std::vector<GameObject*> dropTargets() override;

  private:
    PieceGame* game() { return link_.game(currentGame, gameObject().name()); }

    PieceGameLink link_;
};

}  // namespace wp
