#pragma once
// An on/off control: a tap flips it (within a ToggleGroup, switching one on switches the
// others off). Its checkmark object is shown exactly while it is on. Every change, by a tap
// or by code, calls the operation named in the scene with the new state (a bool), then the
// onValueChanged handlers. A tap that the toggle takes (it is interactable) first calls the
// onClick handlers, whether or not it changes the state, so a tap always gets its sound.
//
// Scene fields: "isOn", "checkmark" (object path; unset: the first object named "Checkmark"
// below it),
// "group" (object path of a ToggleGroup), "target", "component", "operation",
// "interactable", and the rectangle fields of UIElement.
#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/ui/UIAction.h"
#include "engine/render/ui/UIElement.h"

namespace wp {

class ToggleGroup;

class Toggle : public UIElement {
  public:
    bool on = false;
    ObjectRef checkmark;
    ObjectRef group;
    UIAction action;
    bool interactable = true;
    std::vector<std::function<void(bool)>> onValueChanged;
    std::vector<std::function<void()>> onClick;

    bool isOn() const { return on; }
    // Changes the state; with `notify` the operation and handlers hear of a change.
    void setIsOn(bool value, bool notify = true);
    // What a tap does.
    void click();
    ToggleGroup* toggleGroup() const { return group_.get(); }

    bool blocksPointer() const override { return true; }
    bool handlesPointer() const override { return true; }
    void onPointerDown(Vec2 screen) override;
    void onPointerUp(Vec2 screen) override;

    void awake() override;
    void onEnable() override;
    void onDisable() override;

  private:
    void showCheckmark();
    GameObject* checkmarkObject() const;

    Ref<ToggleGroup> group_;
    bool pressed_ = false;
};

}  // namespace wp
