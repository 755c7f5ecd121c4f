#pragma once
// A Scene owns its root objects. A live scene runs its components; a scene that is still
// being built (an asynchronous load waiting for activation) holds objects whose moments
// have not run yet.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"

namespace wp {

class Scene {
  public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    bool isLive() const { return live_; }

    // Adds a root object; in a live scene its components wake up at once.
    GameObject* add(std::unique_ptr<GameObject> obj);
    GameObject* createObject(std::string name);
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }

    // Keeps a piece of content (a picture) alive as long as the scene is; once each.
    void holdContent(std::shared_ptr<const void> content);
    std::size_t heldContent() const { return held_.size(); }

    GameObject* find(std::string_view name, bool includeInactive = false) const;
    GameObject* findPath(std::string_view path) const;

  private:
    friend class GameObject;
    friend class SceneManager;
    friend class World;

    std::unique_ptr<GameObject> takeRoot(GameObject* obj);

    std::string name_;
    bool live_ = false;
    std::unordered_map<const void*, std::shared_ptr<const void>> held_;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace wp
