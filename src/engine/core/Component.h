#pragma once
// A Component is one behaviour on a GameObject. The engine calls its moments in this order:
// awake (when its object first exists in a live scene and is active), onEnable (each time it
// becomes active and enabled), start (once, before its first update), update every frame,
// onDisable (each time it stops being active and enabled), onDestroy (once, at the end of the
// frame in which it or its object was destroyed). Pointer moments come from the input system.
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace wp {

class GameObject;
class World;

class Component {
  public:
    Component() = default;
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *object_; }
    const std::string& name() const;

    // The name this type was registered under (or its C++ name if it was not registered).
    std::string_view typeName() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    // True when the component is enabled and its object is active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Starts a routine owned by this component. It runs at once up to its first wait and
    // then resumes at frame boundaries. It ends when it returns, when stopped, or when this
    // component's object is deactivated or destroyed.
    RoutineHandle startRoutine(Routine routine);
    void stopRoutine(RoutineHandle handle);
    void stopAllRoutines();
    bool isRoutineRunning(RoutineHandle handle) const;

    template <class T>
    T* getComponent() const;

    // Moments; override what you need.
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update(float dt) { (void)dt; }
    virtual void onDisable() {}
    virtual void onDestroy() {}
    // Pointer moments, in world units of the main camera. Drag arrives every frame while the
    // pointer is held down on this component's collider, moving or not.
    virtual void onPointerDown(Vec2 world) { (void)world; }
    virtual void onPointerDrag(Vec2 world) { (void)world; }
    virtual void onPointerUp(Vec2 world) { (void)world; }

    const Lifetime& lifetime() const { return lifetime_; }
    bool isDestroyed() const { return destroyed_; }

  private:
    friend class GameObject;
    friend class World;
    friend class RoutineScheduler;

    GameObject* object_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enabledCalled_ = false;  // onEnable ran without a matching onDisable
    bool started_ = false;
    bool destroyed_ = false;                           // onDestroy ran
    std::size_t slot_ = static_cast<std::size_t>(-1);  // index in the World's list
    int routines_ = 0;  // routines this component owns that are still running
    Lifetime lifetime_;
};

}  // namespace wp

#include "engine/core/GameObject.h"

template <class T>
T* wp::Component::getComponent() const {
    return object_->getComponent<T>();
}
