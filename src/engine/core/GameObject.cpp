/*
 * Keeps the object tree: transforms, activation, parenting, components, lookup and destruction. A
 * parent owns its children, while parent_ and scene_ are plain back pointers that have to be
 * updated whenever ownership moves. World transforms are not stored but worked out by walking up
 * the parents. Activation and parenting first settle the object's own state and then notify the
 * World, and only for objects in a live scene.
 */
#include "engine/core/GameObject.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace wp {

namespace {
// Rotating (1, 0) by 90 degrees gives about (0, 1).
Vec2 rotate(Vec2 v, float degrees) {
    if (degrees == 0) return v;
    const float r = degrees * std::numbers::pi_v<float> / 180.f;
    const float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
bool live(const GameObject& o) {
    return o.scene() && o.scene()->isLive() && World::exists();
}
}  // namespace

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() {
    // Children first, then our components, so nothing outlives what it points at.
    children_.clear();
    components_.clear();
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->activeSelf_) return false;
    return true;
}

void GameObject::setActive(bool on) {
    if (activeSelf_ == on) return;
    // Under an inactive parent the object is inactive either way, so only its flag changes and the
    // World is not told.
    const bool parentActive = !parent_ || parent_->activeInHierarchy();
    activeSelf_ = on;
    if (!parentActive || !live(*this)) return;
    if (on)
        World::current().objectActivated(*this);
    else
        World::current().objectDeactivated(*this);
}

Vec3 GameObject::position() const {
    if (!parent_) return localPosition_;
    return parent_->localToWorld(localPosition_);
}

void GameObject::setPosition(Vec3 world) {
    localPosition_ = parent_ ? parent_->worldToLocal(world) : world;
}

Vec3 GameObject::worldScale() const {
    Vec3 s = localScale_;
    for (const GameObject* p = parent_; p; p = p->parent_)
        s = {s.x * p->localScale_.x, s.y * p->localScale_.y, s.z * p->localScale_.z};
    return s;
}

float GameObject::worldRotation() const {
    float r = localRotation_;
    for (const GameObject* p = parent_; p; p = p->parent_) r += p->localRotation_;
    return r;
}

// Scales, rotates in the xy plane, then translates, and repeats this in each parent. With position
// (10, 0), scale 2 and rotation 90, local (1, 0) becomes about (10, 2).
Vec3 GameObject::localToWorld(Vec3 local) const {
    Vec3 scaled{local.x * localScale_.x, local.y * localScale_.y, local.z * localScale_.z};
    Vec2 r = rotate(scaled.xy(), localRotation_);
    Vec3 inParent{r.x + localPosition_.x, r.y + localPosition_.y, scaled.z + localPosition_.z};
    return parent_ ? parent_->localToWorld(inParent) : inParent;
}

// Undoes localToWorld in reverse: the ancestors' transforms come off first, then this object's
// translation, rotation and scale.
Vec3 GameObject::worldToLocal(Vec3 world) const {
    Vec3 inParent = parent_ ? parent_->worldToLocal(world) : world;
    Vec3 d = inParent - localPosition_;
    Vec2 r = rotate(d.xy(), -localRotation_);
    // A zero scale flattens its axis and cannot be undone, so the result is 0 instead of infinity
    // or NaN.
    auto div = [](float a, float b) { return b == 0 ? 0.f : a / b; };
    return {div(r.x, localScale_.x), div(r.y, localScale_.y), div(d.z, localScale_.z)};
}

// Passes ownership to the caller, from the parent or from the scene's roots. An object with
// neither gives null, and setParent then changes nothing.
std::unique_ptr<GameObject> GameObject::detach() {
    if (parent_) {
        auto& sib = parent_->children_;
        auto it = std::find_if(sib.begin(), sib.end(), [this](auto& p) { return p.get() == this; });
        if (it == sib.end()) return nullptr;
        // Moved out before the erase, which would otherwise delete this object.
        std::unique_ptr<GameObject> self = std::move(*it);
        sib.erase(it);
        parent_ = nullptr;
        return self;
    }
    if (scene_) return scene_->takeRoot(this);
    return nullptr;
}

void GameObject::setParent(GameObject* newParent, bool keepWorld) {
    if (newParent == parent_) return;
    for (GameObject* p = newParent; p; p = p->parent_)
        if (p == this) return;  // would make a cycle
    // Taken before detaching, while the old parents still count towards the results.
    const Vec3 worldPos = position();
    const Vec3 worldScl = worldScale();
    const float worldRot = worldRotation();
    const bool wasActive = activeInHierarchy();
    Scene* oldScene = scene_;
    std::unique_ptr<GameObject> self = detach();
    if (!self) return;
    if (newParent) {
        parent_ = newParent;
        newParent->children_.push_back(std::move(self));
        setSceneRecursive(newParent->scene_);
    } else if (oldScene) {
        // Only a former child gets here, and detaching it left scene_ unchanged, so it becomes a
        // root of the same scene.
        oldScene->roots_.push_back(std::move(self));
    }
    if (keepWorld) {
        const Vec3 ps = parent_ ? parent_->worldScale() : Vec3{1, 1, 1};
        auto div = [](float a, float b) { return b == 0 ? 0.f : a / b; };
        // Divides out the new parent's scale: world scale 2 under a parent of world scale 4
        // becomes local 0.5.
        localScale_ = {div(worldScl.x, ps.x), div(worldScl.y, ps.y), div(worldScl.z, ps.z)};
        localRotation_ = worldRot - (parent_ ? parent_->worldRotation() : 0.f);
        setPosition(worldPos);
    }
    const bool nowActive = activeInHierarchy();
    // Compares only before and after, so a move between two active parents sends no notification.
    if (live(*this) && wasActive != nowActive) {
        if (nowActive)
            World::current().objectActivated(*this);
        else
            World::current().objectDeactivated(*this);
    }
}

// Takes ownership of a non-null child and returns a borrowed pointer. The scene is set through the
// whole subtree before the World is told, because live() depends on it.
GameObject* GameObject::addChild(std::unique_ptr<GameObject> child) {
    GameObject* raw = child.get();
    raw->parent_ = this;
    children_.push_back(std::move(child));
    raw->setSceneRecursive(scene_);
    if (live(*raw) && raw->activeInHierarchy()) World::current().objectActivated(*raw);
    return raw;
}

GameObject* GameObject::createChild(std::string name) {
    return addChild(std::make_unique<GameObject>(std::move(name)));
}

Component* GameObject::addComponent(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->object_ = this;
    components_.push_back(std::move(c));
    // On an object that is not live the component is just stored.
    if (live(*this)) World::current().componentAdded(*raw);
    return raw;
}

GameObject* GameObject::findChild(std::string_view name) const {
    for (auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

// The path starts below this object, so its own name is not part of it. An empty path returns the
// object itself, and a trailing slash is ignored.
GameObject* GameObject::findPath(std::string_view path) const {
    const GameObject* at = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        at = at->findChild(part);
        if (!at) return nullptr;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<GameObject*>(at);
}

std::string GameObject::path() const {
    return parent_ ? parent_->path() + "/" + name_ : name_;
}

GameObject* GameObject::root() {
    GameObject* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

void GameObject::setSceneRecursive(Scene* s) {
    scene_ = s;
    for (auto& c : children_) c->setSceneRecursive(s);
}

// Frees nothing here; the object is marked and queued with the World. The mark turns repeated
// calls into no-ops, so it is queued at most once.
void GameObject::destroy(GameObject* obj) {
    if (!obj || obj->pendingDestroy_) return;
    obj->pendingDestroy_ = true;
    if (World::exists()) World::current().queueDestroy(*obj);
}

GameObject* GameObject::find(std::string_view name) {
    if (!World::exists()) return nullptr;
    // The first scene with a match wins, in the order loadedScenes() gives them.
    for (Scene* s : World::current().scenes().loadedScenes())
        if (auto* o = s->find(name, false)) return o;
    return nullptr;
}

GameObject* GameObject::findIncludingInactive(std::string_view name) {
    if (!World::exists()) return nullptr;
    for (Scene* s : World::current().scenes().loadedScenes())
        if (auto* o = s->find(name, true)) return o;
    return nullptr;
}

}  // namespace wp
