#pragma once
// A button in the world (a sprite with a BoxCollider2D): pressed and released on its box, it
// calls the operation named in the scene, as a UI Button does. World buttons move with the
// menus' slide-in tweens and stand in the game camera's units beside the pieces. While held
// it shrinks a little so a child sees it go down.
//
// Scene fields: "target", "component", "operation", "intArg", "stringArg", "interactable".
//
//   {"name": "PlayBtn", "position": [5.12, 2.1],
//    "components": [{"type": "SpriteRenderer", "picture": "pictures/buttons/play"},
//                   {"type": "BoxCollider2D", "size": [2.4, 2.4]},
//                   {"type": "TouchButton", "operation": "LoadTheScene",
//                    "stringArg": "ProgressScene"},
//                   {"type": "LoadScene"}]}
#include "engine/core/Component.h"
#include "engine/render/ui/UIAction.h"

namespace wp {

class TouchButton : public Component {
  public:
    static constexpr float kPressedScale = 0.92f;

    UIAction action;
    OpArg argument;  // monostate, int or string
    bool interactable = true;

    // Acts as a click does (also used by code and tests).
    void click();
    bool pressed() const { return pressed_; }

    void onPointerDown(Vec2 world) override;
    void onPointerDrag(Vec2 world) override;
    void onPointerUp(Vec2 world) override;
    void onDisable() override;

  private:
    bool over(Vec2 world) const;
    void setPressedLook(bool on);

    bool pressed_ = false;
    bool shrunk_ = false;
    Vec3 restScale_{1, 1, 1};
};

}  // namespace wp
