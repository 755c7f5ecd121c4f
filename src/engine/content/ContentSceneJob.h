#pragma once
// One scene file being built in slices (see ContentSceneSource).
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/content/ObjectBuilder.h"
#include "engine/content/Picture.h"
#include "engine/core/SceneManager.h"

namespace wp {

class ContentSceneSource;

class ContentSceneJob : public SceneBuildJob {
  public:
    // `source` (may be null) is told which roots to keep once the scene is live.
    ContentSceneJob(std::string name, nlohmann::json file, ContentSceneSource* source);
    ~ContentSceneJob() override;

    bool step() override;
    bool waiting() const override { return phase_ == Phase::Pictures; }
    float progress() const override;
    std::unique_ptr<Scene> take() override;

  private:
    enum class Phase { Start, Objects, References, Content, Pictures, Done, Failed };

    bool start();
    // `shown`: an object active at the start names it (not a hidden panel, a prefab or an
    // animation set).
    void preload(const std::string& path, bool shown);
    bool finish(bool ok);

    std::string name_, file_;
    nlohmann::json json_;
    ContentSceneSource* source_;
    std::unique_ptr<Scene> scene_;
    std::unique_ptr<ObjectBuilder> builder_;
    Phase phase_ = Phase::Start;
    std::size_t expected_ = 1;  // objects written in the file (prefabs may add more)
    std::vector<std::string> content_;
    std::set<std::string> seen_;
    std::size_t preloaded_ = 0;
    std::set<std::string> shownAtStart_;
    // Pictures decoded on the worker for the first frame: the scene is done once they are.
    std::vector<std::shared_ptr<const Picture>> decoding_;
};

}  // namespace wp
