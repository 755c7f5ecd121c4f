#pragma once
// A GameObject is a named node of a scene: an active flag, a transform (local position,
// scale and rotation about z, a parent and children) and a list of components.
// Parents own their children; a scene owns its root objects.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace wp {

class Component;
class Scene;

class GameObject {
  public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }

    // Activation: an object is active in the hierarchy when it and all its parents are.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void setActive(bool on);

    // Transform.
    GameObject* parent() const { return parent_; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    // Re-parents this object (nullptr: a root of its scene). With keepWorld the world
    // position and scale stay as they were.
    void setParent(GameObject* newParent, bool keepWorld = true);
    // Creates a child (or, with nullptr, returns what addChild did with a detached object).
    GameObject* addChild(std::unique_ptr<GameObject> child);
    GameObject* createChild(std::string name);

    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p) { localPosition_ = p; }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) { localScale_ = s; }
    float localRotation() const { return localRotation_; }  // degrees, counter-clockwise
    void setLocalRotation(float deg) { localRotation_ = deg; }

    Vec3 position() const;  // world
    void setPosition(Vec3 world);
    Vec3 worldScale() const;
    float worldRotation() const;
    // Maps a point from this object's local space to world space and back.
    Vec3 localToWorld(Vec3 local) const;
    Vec3 worldToLocal(Vec3 world) const;

    // Components.
    template <class T, class... Args>
    T* addComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        addComponent(std::move(c));
        return raw;
    }
    Component* addComponent(std::unique_ptr<Component> c);
    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = true) const {
        std::vector<T*> out;
        collect<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = getComponent<T>()) return t;
        for (auto& ch : children_)
            if (auto* t = ch->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Direct child by name, or a path of names separated by '/'.
    GameObject* findChild(std::string_view name) const;
    GameObject* findPath(std::string_view path) const;
    // Path of names from the scene root, "GameCanvas/ScoreText".
    std::string path() const;

    Scene* scene() const { return scene_; }
    GameObject* root();

    // Destruction is deferred to the end of the frame. Destroying twice is harmless.
    static void destroy(GameObject* obj);
    bool isDestroyed() const { return pendingDestroy_; }

    // Finds a live, active object by name in every loaded scene (the kept ones too).
    static GameObject* find(std::string_view name);
    static GameObject* findIncludingInactive(std::string_view name);

    const Lifetime& lifetime() const { return lifetime_; }

  private:
    friend class Scene;
    friend class SceneManager;
    friend class World;

    template <class T>
    void collect(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (auto& ch : children_) ch->template collect<T>(out, includeInactive);
    }
    void setSceneRecursive(Scene* s);
    std::unique_ptr<GameObject> detach();

    std::string name_;
    bool activeSelf_ = true;
    bool pendingDestroy_ = false;
    Vec3 localPosition_{};
    Vec3 localScale_{1, 1, 1};
    float localRotation_ = 0;
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Lifetime lifetime_;
};

}  // namespace wp
