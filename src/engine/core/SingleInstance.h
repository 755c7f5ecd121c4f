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
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace wp {

template <class T>
class SingleInstance {
  public:
    static inline T* Instance = nullptr;

    // The first T of the loaded scenes (the kept scene too), woken or not; nullptr if none.
    static T* firstInLoadedScenes() {
        if (!World::exists()) return nullptr;
        for (Scene* s : World::current().scenes().loadedScenes())
            for (auto& root : s->roots())
                for (T* t : root->template getComponentsInChildren<T>(true))
                    if (!t->isDestroyed() && !t->gameObject().isDestroyed()) return t;
        return nullptr;
    }

    // The live Instance; when there is none, the first T of the loaded scenes becomes it and
    // its object is kept across scene loads. nullptr when there is none at all.
    static T* liveOrFirstFound() {
        if (Instance && !Instance->isDestroyed()) return Instance;
        T* found = firstInLoadedScenes();
        if (!found) return nullptr;
        Instance = found;
        World::current().scenes().dontDestroyOnLoad(&found->gameObject());
        return found;
    }

  protected:
    SingleInstance() = default;
    ~SingleInstance() {
        // Compared as this base: the T around it is already gone, so no cast down to it.
        if (Instance && static_cast<SingleInstance*>(Instance) == this) Instance = nullptr;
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
