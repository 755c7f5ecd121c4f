#pragma once
// The high-five panel for screens built from world sprites. It is driven by two calls
// (for buttons and animation events) through a small state machine read every frame:
//
//   down 0 at rest, 1 drop-in asked for, 2 drop-in running (2 s, then a 1.5 s fall),
//        3 leave asked for, 4 leaving or gone.
//
// `down` and `randomNum` are shared by every HighFiveBg. This panel never shows the first
// praise word.
#include <array>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/tween/Tweens.h"
#include "rewards/HighFive.h"

namespace wp {

class TextRenderer;

class HighFiveBg : public Component {
  public:
    static constexpr const auto& messages = HighFive::messages;
    static constexpr float kShownHeight = 4.66f;
    static constexpr float kGoneHeight = 12.81f;

    static inline int randomNum = 0;
    static inline int down = 0;

    Ref<GameObject> objectText;  // the scene's "BtnText", the template of the praise text
    Ref<GameObject> comment;     // this panel's copy of it
    Ref<TextRenderer> commentTmp;

    void createDropDown();  // asks for the drop-in
    void highFiveBg();      // asks the panel to leave
    Routine delayDropDown();

    void start() override;
    void update(float dt) override;

  private:
    void setDownValue();

    RoutineHandle dropping_ = 0;
    TweenId fall_ = 0;
};

}  // namespace wp
