#pragma once
// The touch handler of a flash card: a touch speaks the card's word, whenever it comes.
#include <string>

#include "engine/core/Component.h"

namespace wp {

class TouchFlashCards : public Component {
  public:
    std::string word;  // the card's word

    void onPointerDown(Vec2 world) override;
};

}  // namespace wp
