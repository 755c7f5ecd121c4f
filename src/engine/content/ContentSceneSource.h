#pragma once
// Builds scenes from scenes/NAME.json through the ContentLoader, a slice at a time: first
// the objects (a few per slice), then the object references, then every picture, clip,
// animation set and prefab the scene's fields name, so the scene's content is loaded while
// the loading screen shows. Root objects marked "keep" move to the kept scene once their
// scene is live.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"

namespace wp {

class ContentSceneSource : public SceneSource {
  public:
    static constexpr std::size_t kObjectsPerSlice = 16;
    static constexpr std::size_t kContentPerSlice = 8;

    // Becomes the scene source of `scenes` until destroyed.
    explicit ContentSceneSource(SceneManager& scenes);
    ~ContentSceneSource() override;
    ContentSceneSource(const ContentSceneSource&) = delete;
    ContentSceneSource& operator=(const ContentSceneSource&) = delete;

    std::unique_ptr<SceneBuildJob> begin(const std::string& name) override;

    // Builds a whole scene at once without making it live (tests, tools); nullptr on error.
    static std::unique_ptr<Scene> build(const std::string& name);

  private:
    friend class ContentSceneJob;
    void onSceneLive(Scene& scene);

    SceneManager& scenes_;
    int listener_ = 0;
    // Roots to keep, by the scene that holds them until it goes live.
    std::vector<std::pair<const Scene*, std::vector<Ref<GameObject>>>> pendingKeep_;
};

}  // namespace wp
