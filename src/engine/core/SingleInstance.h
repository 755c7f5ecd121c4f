#pragma once
// The "first live instance wins" rule used by app-wide components:
//
//   class MusicManager : public Component, public SingleInstance<MusicManager> {
//       void awake() override {
//           if (!claimInstance()) return;   // a later copy destroys its own object
//           ...
//       }
//   };
//
// MusicManager::Instance is the live one, or nullptr; it is cleared when that one goes.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace wp {

template <class T>
class SingleInstance {
  public:
    static inline T* Instance = nullptr;

  protected:
    SingleInstance() = default;
    ~SingleInstance() {
        if (Instance == static_cast<T*>(this)) Instance = nullptr;
    }

    // Makes this the Instance when none is live; otherwise destroys this component's object
    // and returns false.
    bool claimInstance() {
        T* self = static_cast<T*>(this);
        if (Instance && Instance != self && !Instance->isDestroyed()) {
            GameObject::destroy(&self->gameObject());
            return false;
        }
        Instance = self;
        return true;
    }
};

}  // namespace wp
