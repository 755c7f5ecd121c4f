/*
 * Drives the component life cycle, from awake to onDestroy, and the order of work within a frame.
 * Components sit in one flat list and each remembers its slot. Leaving the list only blanks the
 * slot, and compact() closes the gaps late in step(), so the loops there can go by index while
 * game code adds and destroys things. Destruction is queued, then carried out by flushDestroyed(),
 * which takes each tree down through destroyNow() and finalize().
 */
#include "engine/core/World.h"

#include <cassert>

#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace wp {

namespace {
World* g_world = nullptr;
}

// The SceneManager is built before g_world is set, so its constructor must not call
// World::current().
World::World() : scenes_(std::make_unique<SceneManager>()), routines_(clock_) {
    assert(!g_world && "one World at a time");
    g_world = this;
}

// g_world is cleared last because onDisable and onDestroy code run by the teardown may still call
// World::current().
World::~World() {
    scenes_->unloadAll();
    flushDestroyed();
    scenes_.reset();
    g_world = nullptr;
}

World& World::current() {
    assert(g_world);
    return *g_world;
}

bool World::exists() {
    return g_world != nullptr;
}

void World::step(double dt) {
    inFrame_ = true;
    clock_.advance(dt);
    const float fdt = clock_.deltaTime();

    scenes_->tickLoads();

    // Counted once, so a component registered by a start() or update() gets its own start() next
    // frame. The list cannot shrink during the loops: only compact() shortens it.
    const size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (c && !c->started_ && c->isActiveAndEnabled()) {
            c->started_ = true;
            c->start();
        }
    }
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (c && c->started_ && c->isActiveAndEnabled()) c->update(fdt);
    }

    routines_.resumeDue();

    for (size_t i = 0; i < systems_.size(); ++i) systems_[i].second(fdt);

    flushDestroyed();
    compact();
    inFrame_ = false;
    scenes_->applyPendingLoad();
}

// Rounds down, unlike HeadlessHost::advance: seconds worth 2.5 steps run 2 frames here and 3
// there.
void World::advance(double seconds) {
    // Whole frames of the fixed step; the tolerance keeps 1.0 s from becoming 61 frames.
    const auto frames = static_cast<long long>(seconds / Clock::kFixedStep + 1e-6);
    for (long long i = 0; i < frames; ++i) step(Clock::kFixedStep);
}

int World::addSystem(std::function<void(float)> tick) {
    systems_.emplace_back(nextSystem_, std::move(tick));
    return nextSystem_++;
}

void World::removeSystem(int id) {
    std::erase_if(systems_, [id](auto& p) { return p.first == id; });
}

void World::registerComponent(Component& c) {
    c.slot_ = components_.size();
    components_.push_back(&c);
    ++liveCount_;
}

// The slot must still point back at this component, so a second call, or one for a component that
// was never registered, leaves the list and the count alone.
void World::unregisterComponent(Component& c) {
    if (c.slot_ < components_.size() && components_[c.slot_] == &c) {
        components_[c.slot_] = nullptr;
        --liveCount_;
        needsCompact_ = true;
    }
    c.slot_ = static_cast<size_t>(-1);
}

void World::compact() {
    if (!needsCompact_) return;
    needsCompact_ = false;
    size_t w = 0;
    // Keeps the order, which is also the update order: A, null, B becomes A, B, and B's slot goes
    // from 2 to 1.
    for (size_t r = 0; r < components_.size(); ++r) {
        if (!components_[r]) continue;
        components_[w] = components_[r];
        components_[w]->slot_ = w;
        ++w;
    }
    components_.resize(w);
}

// Runs awake and onEnable for an object that has just become active in a live scene, and
// for its active children.
void World::wake(GameObject& obj) {
    // By index, since awake() may add components and grow the list. The flags stop one that
    // componentAdded() has already woken from being woken again here.
    for (size_t i = 0; i < obj.components_.size(); ++i) {
        Component& c = *obj.components_[i];
        if (c.destroyed_) continue;
        if (!c.awoken_) {
            c.awoken_ = true;
            registerComponent(c);
            c.awake();
        }
        // Checked anew after awake(), which may have disabled the component or deactivated the
        // object.
        if (obj.activeInHierarchy() && c.enabled_ && !c.enabledCalled_) {
            c.enabledCalled_ = true;
            c.onEnable();
        }
    }
    for (size_t i = 0; i < obj.children_.size(); ++i) {
        GameObject& ch = *obj.children_[i];
        if (ch.activeSelf_ && obj.activeInHierarchy()) wake(ch);
    }
}

// Children go first. A child with activeSelf_ off is skipped, and enabledCalled_ pairs each
// onDisable with an earlier onEnable.
void World::sleep(GameObject& obj) {
    for (size_t i = 0; i < obj.children_.size(); ++i) {
        GameObject& ch = *obj.children_[i];
        if (ch.activeSelf_) sleep(ch);
    }
    for (auto& cp : obj.components_) {
        Component& c = *cp;
        routines_.stopAll(&c);
        if (c.enabledCalled_) {
            c.enabledCalled_ = false;
            c.onDisable();
        }
    }
}

void World::objectActivated(GameObject& obj) {
    wake(obj);
}
void World::objectDeactivated(GameObject& obj) {
    sleep(obj);
}

void World::componentAdded(Component& c) {
    GameObject& obj = c.gameObject();
    if (!obj.activeInHierarchy()) return;  // wakes when its object is first activated
    c.awoken_ = true;
    registerComponent(c);
    c.awake();
    if (c.enabled_ && obj.activeInHierarchy() && !c.enabledCalled_) {
        c.enabledCalled_ = true;
        c.onEnable();
    }
}

// A component that has not woken is left to wake(), which reads enabled_ itself. Unlike sleep(),
// this stops no routines.
void World::componentEnabledChanged(Component& c) {
    if (!c.awoken_ || c.destroyed_ || !c.gameObject().activeInHierarchy()) return;
    if (c.enabled_ && !c.enabledCalled_) {
        c.enabledCalled_ = true;
        c.onEnable();
    } else if (!c.enabled_ && c.enabledCalled_) {
        c.enabledCalled_ = false;
        c.onDisable();
    }
}

void World::queueDestroy(GameObject& obj) {
    destroyQueue_.emplace_back(&obj);
}

// onDestroy for every component of a tree that is going away, children first.
void World::finalize(GameObject& obj) {
    obj.pendingDestroy_ = true;
    for (auto& ch : obj.children_) finalize(*ch);
    for (auto& cp : obj.components_) {
        Component& c = *cp;
        routines_.stopAll(&c);
        // A component that never woke gets no onDestroy, just as it got no awake.
        if (c.awoken_ && !c.destroyed_) {
            c.destroyed_ = true;
            c.onDestroy();
        }
        unregisterComponent(c);
    }
}

void World::destroyNow(GameObject& obj) {
    // Puts the whole tree to sleep first, so its onDisable calls come before the first onDestroy.
    if (obj.activeInHierarchy() && obj.scene() && obj.scene()->isLive()) sleep(obj);
    finalize(obj);
}

void World::flushDestroyed() {
    // onDestroy may destroy more objects; keep going until the queue is empty.
    while (!destroyQueue_.empty()) {
        // Moved out so that a destroy queued by onDestroy goes into the emptied member, not the
        // vector being looped over; the outer loop then picks it up.
        auto queue = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& ref : queue) {
            GameObject* obj = ref.get();
            if (!obj) continue;
            destroyNow(*obj);
            auto owned = obj->detach();  // frees the tree when `owned` goes
        }
    }
}

}  // namespace wp
