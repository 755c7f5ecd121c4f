/*
 * Serves scenes to the SceneManager from their JSON files. begin() hands out a job to be stepped
 * in slices, while build() steps the same kind of job to its end at once. A job leaves its kept
 * roots in pendingKeep_ when its scene is taken, and onSceneLive() acts on them once that scene is
 * loaded.
 */
#include "engine/content/ContentSceneSource.h"

#include <algorithm>

#include "engine/content/ContentLoader.h"
#include "engine/content/ContentSceneJob.h"
#include "engine/core/Scene.h"

namespace wp {

ContentSceneSource::ContentSceneSource(SceneManager& scenes) : scenes_(scenes) {
    scenes_.setSource(this);
    // The listener captures this, so the destructor has to remove it.
    listener_ = scenes_.addSceneLoadedListener([this](Scene& s) { onSceneLive(s); });
}

ContentSceneSource::~ContentSceneSource() {
    scenes_.removeSceneLoadedListener(listener_);
    scenes_.setSource(nullptr);
}

std::unique_ptr<SceneBuildJob> ContentSceneSource::begin(const std::string& name) {
    auto file = ContentLoader::instance().json("scenes/" + name);
    if (!file) return nullptr;  // the loader has said why
    return std::make_unique<ContentSceneJob>(name, std::move(*file), this);
}

std::unique_ptr<Scene> ContentSceneSource::build(const std::string& name) {
    auto file = ContentLoader::instance().json("scenes/" + name);
    if (!file) return nullptr;
    // With no source, take() records no kept roots.
    ContentSceneJob job(name, std::move(*file), nullptr);
    while (!job.step()) {
    }
    return job.take();
}

void ContentSceneSource::onSceneLive(Scene& scene) {
    for (auto& [s, roots] : pendingKeep_) {
        if (s != &scene) continue;
        for (auto& r : roots)
            if (GameObject* o = r.get()) scenes_.dontDestroyOnLoad(o);
        roots.clear();
    }
    // Entries of scenes that went live, or were thrown away unbuilt, are spent.
    std::erase_if(pendingKeep_, [](auto& e) {
        return std::none_of(e.second.begin(), e.second.end(), [](auto& r) { return r.alive(); });
    });
}

}  // namespace wp
