#pragma once
// The touch handler of one bingo cell: on touch down it tells the game whether the cell
// being called was touched.
#include "cycle/PieceGame.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace wp {

class Bingo;

class BingoTouch : public Component {
  public:
    int BtnNumber = 0;     // the cell that carries it
    int TargetNumber = 0;  // the cell being called, updated at every call
    Ref<Bingo> bingo;      // the game on "GameManager"

    void start() override;
    void onPointerDown(Vec2 world) override;

  private:
    // A cell made this frame can be touched before its start, so the game is also looked
    // up at the first touch.
    Bingo* game();
    PieceGameLink link_;
};

}  // namespace wp
