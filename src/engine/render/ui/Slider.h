#pragma once
// A horizontal slider for a value from 0 to 1: touching or dragging along the track sets the
// value from where the finger is. Its "handle" travels the track's length less its own width,
// so at 0 and at 1 it stays whole on the track, and a finger on the handle's middle keeps
// the value; the "fill" (a filled Image over the track) ends under the handle's middle.
// Every change, by a touch or by code, calls the operation named in the scene with the new
// value (a float), then the onValueChanged handlers. With the keyboard, one arrow press moves
// the value one "keyStep" up (Right, Up) or down (Left, Down), from the nearest whole step.
//
// Scene fields: "value", "fill" (object path), "handle" (object path), "target", "component",
// "operation", "interactable", "keyStep" (0.1 unless set), and the rectangle fields of
// UIElement.
#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/ui/UIAction.h"
#include "engine/render/ui/UIElement.h"

namespace wp {

class Slider : public UIElement {
  public:
    float value = 0;
    ObjectRef fill;
    ObjectRef handle;
    UIAction action;
    bool interactable = true;
    float keyStep = 0.1f;
    std::vector<std::function<void(float)>> onValueChanged;

    // Changes the value (clamped to 0..1); with `notify` the operation and handlers hear of
    // a change.
    void setValue(float v, bool notify = true);
    // Moves the value `steps` key steps (negative: down), as an arrow key does; false when
    // the slider takes no input now.
    bool stepBy(int steps);

    bool blocksPointer() const override { return true; }
    bool handlesPointer() const override { return true; }
    void onPointerDown(Vec2 screen) override;
    void onPointerDrag(Vec2 screen) override;

    void awake() override;

  private:
    void follow(Vec2 screen);
    void show();
    float handleWidth() const;
};

}  // namespace wp
