#pragma once
// Builds scene objects from the OBJECT entries of scene and prefab files, strictly: an
// unknown key, component type or field, a value of the wrong type, or an object reference
// to a path that does not exist fails the build with one log line naming the file and the
// object. Objects are built a few at a time so a scene can load in slices; none of their
// moments run here (the scene is not live yet, or the tree is still detached).
//
// Object references in a scene file are paths from the scene root; in a prefab file they
// are paths from the prefab's root object ("." is that root itself).
#include <cstddef>
#include <deque>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Ref.h"

namespace wp {

class GameObject;
class Scene;

class ObjectBuilder {
  public:
    // `file` is the content file the entries come from ("scenes/MainMenu.json"). Roots go
    // into `scene`; with no scene the first root stays detached (see takeDetached), and the
    // file's references are taken from that root, as in a prefab.
    ObjectBuilder(std::string file, Scene* scene);
    ~ObjectBuilder();
    ObjectBuilder(const ObjectBuilder&) = delete;
    ObjectBuilder& operator=(const ObjectBuilder&) = delete;

    // Queues an OBJECT to build under `parent` (nullptr: a root). The entry must outlive
    // the build; a temporary is kept by the builder.
    void queue(const nlohmann::json& object, GameObject* parent = nullptr);
    void queue(nlohmann::json&& object, GameObject* parent = nullptr);
    bool idle() const { return work_.empty(); }

    // Builds up to `count` queued objects (children are queued as their parent is built).
    // False after a failure, which has been logged; the build cannot go on.
    bool build(std::size_t count);
    // Resolves the object references once every object exists.
    bool resolveReferences();

    // The detached root of a scene-less build.
    std::unique_ptr<GameObject> takeDetached();

    std::size_t builtCount() const { return built_; }
    // Content paths (pictures, clips, animation sets, prefabs) named by the built fields,
    // in first-seen order, for preloading.
    const std::vector<std::string>& contentPaths() const { return content_; }
    // The content paths named by components of objects that are active as built (what the
    // scene shows when it starts; pictures of hidden panels are not among them).
    const std::set<std::string>& shownAtStart() const { return shownAtStart_; }
    // Root objects marked "keep": they survive scene loads once the scene is live.
    const std::vector<Ref<GameObject>>& keptRoots() const { return kept_; }
    bool failed() const { return failed_; }
    const std::string& error() const { return error_; }

    // Collects content paths from a JSON value (strings under pictures/, audio/,
    // animations/ and prefabs/).
    static void scanContent(const nlohmann::json& value, std::vector<std::string>& out,
                            std::set<std::string>& seen);

  private:
    struct Origin {
        std::string file;
        bool fromRoot = false;       // references are taken from `base` instead of the scene
        GameObject* base = nullptr;  // the prefab instance (or detached root) they start from
    };
    struct Item {
        const nlohmann::json* object;
        const Origin* origin;
        GameObject* parent;
    };
    // An OBJECT with its prefab chain expanded: scalar keys overridden, components and
    // children appended, each remembering the file it came from.
    struct Blueprint {
        std::string name;
        bool hasName = false;
        bool active = true;
        bool keep = false;
        Vec3 position{}, scale{1, 1, 1};
        float rotation = 0;
        std::vector<std::pair<const nlohmann::json*, const Origin*>> components, children;
        std::vector<Origin*> instanceOrigins;  // prefab origins whose base is this object
    };
    struct PendingRef {
        std::string path;
        std::function<void(GameObject*)> set;
        const Origin* origin;
        std::string objectPath;
        std::string field;  // "field 'f' of Type"
    };

    bool fail(const Origin& origin, const std::string& objectPath, const std::string& what);
    bool expand(const nlohmann::json& object, const Origin* origin, const std::string& path,
                Blueprint& plan, int depth);
    bool buildOne(const Item& item);
    bool addComponent(GameObject& obj, const nlohmann::json& entry, const Origin& origin,
                      const std::string& path);
    std::string pathOf(GameObject* parent, const std::string& name) const;

    std::string file_;
    Scene* scene_;
    std::deque<Origin> origins_;
    std::deque<nlohmann::json> owned_;  // queued temporaries
    const Origin* top_;
    std::vector<Item> work_;  // a stack; children pushed in reverse keep their order
    std::vector<std::shared_ptr<const nlohmann::json>> prefabs_;  // keeps expanded files alive
    std::vector<PendingRef> refs_;
    std::vector<std::string> content_;
    std::set<std::string> shownAtStart_;
    std::set<std::string> seenContent_;
    std::vector<Ref<GameObject>> kept_;
    std::unique_ptr<GameObject> detached_;
    std::size_t built_ = 0;
    bool failed_ = false;
    std::string error_;
};

}  // namespace wp
