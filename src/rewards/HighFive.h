#pragma once
// The high-five panel of the game screen's canvas: out of sight above the screen until the
// end of a question posts "highFiveDropDown", when it shows a new praise word, plays the
// cheer and falls into its laid-out place over 1 s; "HidehideHigh" puts it out of sight at
// once.
//
// Scene fields: "dropDownObj" (the panel; this object when unset) and "commentText" (the
// object whose text shows the praise word: a UI Text or a world TextRenderer).
#include <array>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/tween/Tweens.h"

namespace wp {

class HighFive : public Component {
  public:
    static constexpr std::array<std::string_view, 6> messages = {
        "Great job!", "Awesome!", "Excellent!", "Terrific!", "Good job!", "Great!"};

    ObjectRef dropDownObj;
    ObjectRef commentText;
    Vec3 tempPos{};  // the panel's laid-out local position: where it shows

    void highFiveDropDown();
    void hideHighFive();

    // The word the panel shows now (empty when it has no text to show it in).
    std::string comment() const;
    // Local height of the panel while out of sight.
    static float hiddenHeight();

    void awake() override;
    void start() override;
    void onEnable() override;
    void onDisable() override;

  private:
    void listen();
    GameObject* panel() const;
    void showRandomWord();

    TweenId drop_ = 0;
};

}  // namespace wp
