/*
 * Holds one active scene plus a kept scene whose objects outlive scene changes. Loads, immediate
 * or asynchronous, get a job from source_, step it until the scene is built and pass the result to
 * activate, which unloads the old scene, wakes the new one and tells the listeners. Requests made
 * inside a frame wait for applyPendingLoad, while asynchronous ones queue in loads_ and advance
 * through tickLoads.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>
#include <chrono>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace wp {

SceneManager::SceneManager() : kept_(std::make_unique<Scene>(kKeptSceneName)) {
    kept_->live_ = true;
}

SceneManager::~SceneManager() = default;

std::vector<Scene*> SceneManager::loadedScenes() const {
    std::vector<Scene*> out;
    if (active_) out.push_back(active_.get());
    out.push_back(kept_.get());
    return out;
}

void SceneManager::unloadActive() {
    if (!active_) return;
    // Everything of the old scene is disabled and destroyed before the new one wakes, so a
    // single-instance component of the new scene never sees the old instance as live.
    for (auto& r : active_->roots_) World::current().destroyNow(*r);
    active_.reset();
}

void SceneManager::unloadAll() {
    unloadActive();
    for (auto& r : kept_->roots_) World::current().destroyNow(*r);
    kept_->roots_.clear();
}

Scene* SceneManager::activate(std::unique_ptr<Scene> scene) {
    unloadActive();
    active_ = std::move(scene);
    // The scene must be live before its roots wake, because Scene::add wakes new objects at once
    // only in a live scene.
    active_->live_ = true;
    // Wake the roots as they were when the scene was built: a component may move its object
    // to the kept scene while it wakes, and objects added while waking are woken by
    // Scene::add.
    std::vector<Ref<GameObject>> roots;
    roots.reserve(active_->roots_.size());
    for (auto& r : active_->roots_) roots.emplace_back(r.get());
    // The weak references turn null if waking one root frees another, so a freed root is skipped.
    for (auto& ref : roots) {
        GameObject* r = ref.get();
        if (r && r->activeSelf() && !r->isDestroyed()) World::current().objectActivated(*r);
    }
    for (auto& [id, fn] : loadedListeners_) fn(*active_);
    return active_.get();
}

bool SceneManager::loadNow(const std::string& name) {
    if (!source_) {
        Log::write("Cannot load scene " + name + ": no scene source");
        return false;
    }
    auto job = source_->begin(name);
    if (!job) return false;
    // Blocks until the scene is built. The old scene is unloaded only in activate, so a failed
    // load leaves it in place.
    while (!job->step()) {
    }
    auto scene = job->take();
    if (!scene) return false;
    activate(std::move(scene));
    return true;
}

bool SceneManager::loadScene(const std::string& name) {
    if (World::exists() && World::current().inFrame()) {
        // Only the last name is kept: asking for A and then B in one frame loads B. True here
        // means the request was stored, not that the load succeeded.
        pendingLoad_ = name;
        hasPendingLoad_ = true;
        return true;
    }
    return loadNow(name);
}

void SceneManager::applyPendingLoad() {
    if (!hasPendingLoad_) return;
    // Cleared before loading, so a request made while the new scene wakes is not wiped out.
    hasPendingLoad_ = false;
    loadNow(pendingLoad_);
}

std::shared_ptr<AsyncLoad> SceneManager::loadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncLoad>();
    op->name_ = name;
    if (!source_) {
        Log::write("Cannot load scene " + name + ": no scene source");
    } else {
        op->job_ = source_->begin(name);
    }
    // A load that cannot begin never enters the queue; the caller gets it back already failed and
    // done.
    if (!op->job_) {
        op->failed_ = true;
        op->done_ = true;
        return op;
    }
    loads_.push_back(op);
    return op;
}

void SceneManager::tickLoads() {
    if (loads_.empty()) return;
    // Only the front load advances, so one that is built but not yet allowed to activate holds
    // back those behind it.
    auto op = loads_.front();
    if (op->job_) {
        using clock = std::chrono::steady_clock;
        const auto until = clock::now() + std::chrono::duration<double>(loadBudget_);
        // One step is taken even with a budget of 0. More follow only while time remains and the
        // job is not waiting.
        bool built = op->job_->step();
        while (!built && loadBudget_ > 0 && !op->job_->waiting() && clock::now() < until)
            built = op->job_->step();
        if (built) {
            op->built_ = op->job_->take();
            op->job_.reset();
            if (!op->built_) {
                op->failed_ = true;
                op->done_ = true;
                loads_.pop_front();
                return;
            }
        }
        // Building fills the first 0.9 of the progress: a job at 0.5 shows 0.45, and 1 is reached
        // only after activation.
        op->progress_ = 0.9f * std::clamp(op->job_ ? op->job_->progress() : 1.f, 0.f, 1.f);
        return;  // activation, if allowed, happens on a later frame
    }
    op->progress_ = 0.9f;
    if (!op->allow_) return;
    activate(std::move(op->built_));
    op->progress_ = 1.f;
    op->done_ = true;
    loads_.pop_front();
}

bool SceneManager::loadWaiting() const {
    return !loads_.empty() && loads_.front()->job_ && loads_.front()->job_->waiting();
}

void SceneManager::dontDestroyOnLoad(GameObject* obj) {
    if (!obj) return;
    // The whole tree moves, so passing a child keeps its root and everything under it.
    GameObject* r = obj->root();
    if (r->scene() == kept_.get()) return;
    Scene* from = r->scene();
    if (!from) return;
    auto owned = from->takeRoot(r);
    if (!owned) return;
    kept_->roots_.push_back(std::move(owned));
    r->setSceneRecursive(kept_.get());
}

int SceneManager::addSceneLoadedListener(std::function<void(Scene&)> fn) {
    loadedListeners_.emplace_back(nextListener_, std::move(fn));
    return nextListener_++;
}

void SceneManager::removeSceneLoadedListener(int id) {
    std::erase_if(loadedListeners_, [id](auto& p) { return p.first == id; });
}

}  // namespace wp
