#pragma once
// The game menu's buttons: a game button stores its game number in the app state and
// loads the game scene through the loading screen; the home button goes back to the menu.
//
// The games menu (cycle/GamesMenu) makes the game buttons from prefabs/GameButton; each
// calls "goToGame" with its game number.
#include "engine/core/Component.h"

namespace wp {

class ProgressBtnScript : public Component {
  public:
    void goToGame(int buttonNumber);
    void homeBtn();
};

}  // namespace wp
