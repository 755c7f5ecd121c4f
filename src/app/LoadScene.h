#pragma once
// A navigation button: pops, asks the loading screen for its target scene, counts the
// screen change for the adverts (not when going into a game) and puts the music back to
// full volume on the way to the game menu.
//
// Scene file: a button calling "LoadTheScene" with the target scene's name.
#include <string>

#include "engine/core/Component.h"

namespace wp {

class LoadScene : public Component {
  public:
    void LoadTheScene(std::string scene);
};

}  // namespace wp
