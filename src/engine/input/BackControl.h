#pragma once
// Marks the control that "back" presses: the Escape key on a desktop, the back button of a
// phone. It goes on a screen's home button, so going back is the very touch a child makes
// on that button (its sound, its way through the loading screen), and does nothing while
// something covers the button (a pop-up, an advert, the high five). A screen without one
// (the main menu) has no way back: the keys never quit the game.
//
//   {"name": "homeBtn", "components": [..., {"type": "TouchButton", ...}, {"type": "BackControl"}]}
#include <string>

#include "engine/core/Component.h"

namespace wp {

class BackControl : public Component {
  public:
    // Presses the enabled back control of the loaded scenes, the way a tap on it does.
    // False with `why` set when there is none, it is covered, or a touch is under way.
    static bool press(std::string& why);
};

}  // namespace wp
