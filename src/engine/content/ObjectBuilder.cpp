/*
 * Builds game objects from JSON entries by working through a stack. build() pops an entry,
 * expand() merges it with its prefab chain into one Blueprint, and buildOne() creates the object,
 * adds its components and pushes its children. References to other objects are only noted on the
 * way; resolveReferences() sets them and must run after the stack is empty, since a target may be
 * built later than the object naming it. The first failure clears the stack, and build() and
 * resolveReferences() return false from then on. Work items point into JSON held elsewhere, which
 * must stay in place until the build ends.
 */
#include "engine/content/ObjectBuilder.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/content/ContentLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace wp {

using nlohmann::json;

namespace {

constexpr int kMaxPrefabDepth = 16;
constexpr std::array<std::string_view, 9> kObjectKeys = {
    "name", "active", "position", "scale", "rotation", "keep", "prefab", "components", "children"};

// Two numbers take the caller's default for z: [3, 4] becomes (3, 4, 1) for a scale and (3, 4, 0)
// for a position. On a bad value `out` is left untouched.
bool readVec3(const json& j, Vec3& out, float defaultZ) {
    if (!j.is_array() || j.size() < 2 || j.size() > 3) return false;
    for (const auto& v : j)
        if (!v.is_number()) return false;
    out = {j[0].get<float>(), j[1].get<float>(), j.size() == 3 ? j[2].get<float>() : defaultZ};
    return true;
}

// Goes by the text alone, whichever field it stands in. "audio/click" counts; a bare "audio/" or a
// path ending in a slash does not.
bool isContentPath(std::string_view s) {
    if (s.empty() || s.back() == '/') return false;
    for (std::string_view prefix : {"pictures/", "audio/", "animations/", "prefabs/"})
        if (s.size() > prefix.size() && s.substr(0, prefix.size()) == prefix) return true;
    return false;
}

}  // namespace

ObjectBuilder::ObjectBuilder(std::string file, Scene* scene)
    : file_(std::move(file)), scene_(scene) {
    // origins_ is a deque, so this entry keeps its address as prefabs add more; top_, the work
    // items and the pending references all point into it. Without a scene its base stays null
    // until buildOne() makes the root.
    Origin& top = origins_.emplace_back();
    top.file = file_;
    top.fromRoot = scene_ == nullptr;
    top_ = &top;
}

ObjectBuilder::~ObjectBuilder() = default;

void ObjectBuilder::queue(const json& object, GameObject* parent) {
    // Only the address is stored, so the caller must not move or change the entry before it is
    // built.
    work_.push_back(Item{&object, top_, parent});
}

void ObjectBuilder::queue(json&& object, GameObject* parent) {
    // Kept in a deque, as later additions leave the addresses of earlier elements valid.
    work_.push_back(Item{&owned_.emplace_back(std::move(object)), top_, parent});
}

std::unique_ptr<GameObject> ObjectBuilder::takeDetached() {
    return std::move(detached_);
}

// Returns false so that callers can return it directly. An error inside a prefab names both files,
// as in "prefabs/Coin.json (in scenes/Game.json): object Coin: ...".
bool ObjectBuilder::fail(const Origin& origin, const std::string& objectPath,
                         const std::string& what) {
    std::string where = origin.file;
    if (origin.file != file_) where += " (in " + file_ + ")";
    error_ = where + ": object " + (objectPath.empty() ? "(unnamed)" : objectPath) + ": " + what;
    Log::write(error_);
    failed_ = true;
    work_.clear();
    return false;
}

std::string ObjectBuilder::pathOf(GameObject* parent, const std::string& name) const {
    return parent ? parent->path() + "/" + name : name;
}

// Expands the prefab first and then applies the entry's own keys over it. If the prefab sets a
// name and a scale and the entry only a position, the plan has all three. Components and children
// are appended instead, the prefab's before the entry's own.
bool ObjectBuilder::expand(const json& object, const Origin* origin, const std::string& path,
                           Blueprint& plan, int depth) {
    if (!object.is_object()) return fail(*origin, path, "an object entry must be a JSON object");
    for (const auto& [key, value] : object.items()) {
        if (std::find(kObjectKeys.begin(), kObjectKeys.end(), key) == kObjectKeys.end())
            return fail(*origin, path, "unknown key '" + key + "'");
    }
    if (auto it = object.find("prefab"); it != object.end()) {
        if (!it->is_string()) return fail(*origin, path, "'prefab' must be a content path");
        // depth counts the prefabs chained through one entry's "prefab" key, starting at 0 for the
        // queued entry, so a chain of 16 passes and a 17th fails.
        if (depth >= kMaxPrefabDepth)
            return fail(*origin, path, "prefabs nested too deep (does a prefab include itself?)");
        const std::string prefabPath = it->get<std::string>();
        auto prefab = ContentLoader::instance().prefab(prefabPath);
        if (!prefab)
            return fail(*origin, path, "prefab '" + prefabPath + "' is missing or malformed");
        // The plan and later work items hold pointers into this JSON, so it has to live as long as
        // the builder.
        prefabs_.push_back(prefab);
        Origin& inner = origins_.emplace_back();
        inner.file = prefabPath + ".json";
        inner.fromRoot = true;
        // Each prefab in the chain describes the same object, so buildOne() gives them all that
        // object as base once it exists.
        plan.instanceOrigins.push_back(&inner);
        if (!expand(*prefab, &inner, path, plan, depth + 1)) return false;
    }
    auto bad = [&](const char* key, const char* want) {
        return fail(*origin, path, std::string("'") + key + "' must be " + want);
    };
    if (auto it = object.find("name"); it != object.end()) {
        if (!it->is_string() || it->get<std::string>().empty())
            return bad("name", "a non-empty string");
        plan.name = it->get<std::string>();
        plan.hasName = true;
    }
    if (auto it = object.find("active"); it != object.end()) {
        if (!it->is_boolean()) return bad("active", "true or false");
        plan.active = it->get<bool>();
    }
    if (auto it = object.find("keep"); it != object.end()) {
        if (!it->is_boolean()) return bad("keep", "true or false");
        plan.keep = it->get<bool>();
    }
    if (auto it = object.find("position"); it != object.end())
        if (!readVec3(*it, plan.position, 0)) return bad("position", "two or three numbers");
    if (auto it = object.find("scale"); it != object.end())
        if (!readVec3(*it, plan.scale, 1)) return bad("scale", "two or three numbers");
    if (auto it = object.find("rotation"); it != object.end()) {
        if (!it->is_number()) return bad("rotation", "a number of degrees");
        plan.rotation = it->get<float>();
    }
    if (auto it = object.find("components"); it != object.end()) {
        if (!it->is_array()) return bad("components", "an array");
        // The origin goes along with each entry, so that its references and error messages belong
        // to the file that wrote it, not to the one that included it.
        for (const auto& c : *it) plan.components.emplace_back(&c, origin);
    }
    if (auto it = object.find("children"); it != object.end()) {
        if (!it->is_array()) return bad("children", "an array");
        for (const auto& c : *it) plan.children.emplace_back(&c, origin);
    }
    return true;
}

bool ObjectBuilder::build(std::size_t count) {
    while (count-- > 0 && !work_.empty() && !failed_) {
        // Copied off the stack, because buildOne() pushes children onto work_ and fail() clears
        // it.
        Item item = work_.back();
        work_.pop_back();
        if (!buildOne(item)) return false;
    }
    return !failed_;
}

bool ObjectBuilder::buildOne(const Item& item) {
    // The final name may come from a prefab and is known only after expanding, so errors before
    // that use the entry's own name if it has one.
    std::string guess = "(unnamed)";
    if (item.object->is_object())
        if (auto it = item.object->find("name"); it != item.object->end() && it->is_string())
            guess = it->get<std::string>();
    Blueprint plan;
    if (!expand(*item.object, item.origin, pathOf(item.parent, guess), plan, 0)) return false;
    if (!plan.hasName)
        return fail(*item.origin, pathOf(item.parent, guess), "an object needs a name");
    const std::string path = pathOf(item.parent, plan.name);

    GameObject* obj = nullptr;
    if (item.parent) {
        obj = item.parent->createChild(plan.name);
    } else if (scene_) {
        obj = scene_->createObject(plan.name);
    } else if (!detached_) {
        detached_ = std::make_unique<GameObject>(plan.name);
        obj = detached_.get();
        // The detached root is where this file's references start. A second root finds detached_
        // set and fails below.
        origins_.front().base = obj;
    } else {
        return fail(*item.origin, path, "a prefab holds exactly one root object");
    }
    // Has to come before the components: addComponent() asks whether the object is active to
    // decide what the scene shows at its start. The parent was built earlier, so its state is
    // already settled.
    obj->setActive(plan.active);
    obj->setLocalPosition(plan.position);
    obj->setLocalScale(plan.scale);
    obj->setLocalRotation(plan.rotation);
    // The mark may also come from a prefab, so a prefab with "keep" cannot be used as a child
    // unless the entry sets it to false.
    if (plan.keep) {
        if (item.parent)
            return fail(*item.origin, path, "only root objects can be kept across scene loads");
        kept_.emplace_back(obj);
    }
    for (Origin* o : plan.instanceOrigins) o->base = obj;
    for (auto& [entry, origin] : plan.components)
        if (!addComponent(*obj, *entry, *origin, path)) return false;
    // For children A and B, B is pushed first and A is popped first. A's own children then go on
    // top, so its whole branch is built before B.
    for (auto it = plan.children.rbegin(); it != plan.children.rend(); ++it)
        work_.push_back(Item{it->first, it->second, obj});
    ++built_;
    return true;
}

bool ObjectBuilder::addComponent(GameObject& obj, const json& entry, const Origin& origin,
                                 const std::string& path) {
    if (!entry.is_object()) return fail(origin, path, "a component entry must be a JSON object");
    auto typeIt = entry.find("type");
    if (typeIt == entry.end() || !typeIt->is_string())
        return fail(origin, path, "a component needs a \"type\"");
    const std::string typeName = typeIt->get<std::string>();
    const ComponentType* type = ComponentRegistry::instance().find(typeName);
    if (!type) return fail(origin, path, "unknown component type '" + typeName + "'");

    Component* c = obj.addComponent(type->make());
    // The JSON library walks keys in sorted order, not as written in the file, so a field's setter
    // cannot count on the file's order.
    for (const auto& [key, value] : entry.items()) {
        if (key == "type") continue;
        auto field = type->fields.find(key);
        // A type's own "enabled" field wins over the general flag below. Without one, a value that
        // is not true or false is reported as an unknown field.
        if (field == type->fields.end()) {
            // Every component can start disabled, whether or not its type lists the flag.
            if (key == "enabled" && value.is_boolean()) {
                c->setEnabled(value.get<bool>());
                continue;
            }
            return fail(origin, path, "unknown field '" + key + "' of " + typeName);
        }
        // Fresh for each field, so an error or reference found here belongs to this field alone.
        FieldContext ctx;
        if (!field->second(*c, value, ctx)) {
            std::string why =
                ctx.error.empty() ? "a value of the wrong type: " + value.dump() : ctx.error;
            return fail(origin, path, "field '" + key + "' of " + typeName + ": " + why);
        }
        for (auto& [refPath, set] : ctx.pendingRefs) {
            if (refPath.empty()) continue;  // an unset reference stays null
            // Setting waits for resolveReferences(). The object's path and the field's name are
            // stored now, for the message if no target is found.
            refs_.push_back(PendingRef{refPath, std::move(set), &origin, path,
                                       "field '" + key + "' of " + typeName});
        }
    }
    scanContent(entry, content_, seenContent_);
    // Scanned again with an empty set: seenContent_ already holds these paths from the scan above,
    // or from a hidden object that named them earlier, and would leave them out.
    if (obj.activeInHierarchy()) {
        std::vector<std::string> shown;
        std::set<std::string> once;
        scanContent(entry, shown, once);
        shownAtStart_.insert(shown.begin(), shown.end());
    }
    return true;
}

bool ObjectBuilder::resolveReferences() {
    if (failed_) return false;
    for (auto& r : refs_) {
        GameObject* target = nullptr;
        // A reference written in a prefab starts from its own instance, so two copies of one
        // prefab each link to their own objects. One written in the scene file is looked up from
        // the scene's root.
        if (r.origin->fromRoot) {
            if (r.origin->base)
                target = r.path == "." ? r.origin->base : r.origin->base->findPath(r.path);
        } else if (scene_) {
            target = scene_->findPath(r.path);
        }
        if (!target)
            return fail(*r.origin, r.objectPath, r.field + ": no object at path '" + r.path + "'");
        r.set(target);
    }
    // A second call then has nothing to do and returns true.
    refs_.clear();
    return true;
}

// Walks the value depth first and looks at values, not at object keys. The caller owns `seen` and
// can pass it to several calls, so a path is added to `out` once across them, in the order first
// met.
void ObjectBuilder::scanContent(const json& value, std::vector<std::string>& out,
                                std::set<std::string>& seen) {
    if (value.is_string()) {
        const std::string& s = value.get_ref<const std::string&>();
        if (isContentPath(s) && seen.insert(s).second) out.push_back(s);
    } else if (value.is_array() || value.is_object()) {
        for (const auto& v : value) scanContent(v, out, seen);
    }
}

}  // namespace wp
