#pragma once
// A control that acts when it is clicked: pressed and released on it. A click calls the
// operation named in the scene (see UIAction) with the optional "intArg" or "stringArg",
// then every handler code added to onClick. While held it shrinks a little so a child sees
// it go down.
//
// Scene fields: "target", "component", "operation", "intArg", "stringArg", "interactable",
// and the rectangle fields of UIElement. It takes touches on its rectangle even without a
// picture.
#include <functional>
#include <vector>

#include "engine/render/ui/UIAction.h"
#include "engine/render/ui/UIElement.h"

namespace wp {

class Button : public UIElement {
  public:
    static constexpr float kPressedScale = 0.95f;

    UIAction action;
    OpArg argument;  // monostate, int or string
    bool interactable = true;
    std::vector<std::function<void()>> onClick;

    // Acts as a click does (also used by code and tests).
    void click();
    bool pressed() const { return pressed_ && over_; }
    // The scale the drawing applies: smaller while pressed.
    float pressScale() const { return pressed() ? kPressedScale : 1.f; }

    bool blocksPointer() const override { return true; }
    bool handlesPointer() const override { return true; }
    // Screen pixels.
    void onPointerDown(Vec2 screen) override;
    void onPointerDrag(Vec2 screen) override;
    void onPointerUp(Vec2 screen) override;
    void onDisable() override;

  private:
    bool pressed_ = false;
    bool over_ = false;
};

}  // namespace wp
