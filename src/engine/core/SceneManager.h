#pragma once
// Loads scenes by name through a SceneSource (the content loader supplies one), one main
// scene at a time plus the scene of objects kept across loads.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"

namespace wp {

// One scene being built, a slice at a time, so a loading screen can show progress.
class SceneBuildJob {
  public:
    virtual ~SceneBuildJob() = default;
    // Does one slice of the work; returns true once the scene is complete or has failed.
    virtual bool step() = 0;
    // True while it waits for work done elsewhere (pictures on the worker): stepping it
    // again in the same frame would only spin.
    virtual bool waiting() const { return false; }
    virtual float progress() const = 0;  // 0..1
    // The built scene, or nullptr when building failed (the job has logged why).
    virtual std::unique_ptr<Scene> take() = 0;
};

class SceneSource {
  public:
    virtual ~SceneSource() = default;
    // nullptr when no scene of that name exists (after one log line).
    virtual std::unique_ptr<SceneBuildJob> begin(const std::string& name) = 0;
};

// The state of an asynchronous load. Progress runs from 0 to 0.9 while the scene is
// built, stays at 0.9 while activation is held back, and is 1 once the scene is live.
class AsyncLoad {
  public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool failed() const { return failed_; }
    bool allowSceneActivation() const { return allow_; }
    void setAllowSceneActivation(bool allow) { allow_ = allow; }
    const std::string& sceneName() const { return name_; }

  private:
    friend class SceneManager;
    std::string name_;
    std::unique_ptr<SceneBuildJob> job_;
    std::unique_ptr<Scene> built_;
    float progress_ = 0;
    bool allow_ = true;
    bool done_ = false;
    bool failed_ = false;
};

class SceneManager {
  public:
    static constexpr const char* kKeptSceneName = "DontDestroyOnLoad";

    SceneManager();
    ~SceneManager();

    void setSource(SceneSource* source) { source_ = source; }

    // Replaces the active scene. Outside a frame it happens at once; inside a frame it
    // happens at the end of that frame, so the caller's own scene is not torn down under it.
    // Returns false when the scene does not exist.
    bool loadScene(const std::string& name);
    std::shared_ptr<AsyncLoad> loadSceneAsync(const std::string& name);
    // Whether a scene is being built in the background now.
    bool loading() const { return !loads_.empty(); }
    // How long a frame may go on building a scene in the background, in seconds. At 0 (the
    // default) a frame does one slice, so how many frames a load takes does not depend on
    // the machine; a window sets a share of its frame, so a free CPU loads at full speed.
    void setLoadBudget(double seconds) { loadBudget_ = seconds; }
    // Whether the scene being built waits for work done elsewhere.
    bool loadWaiting() const;

    // Makes an already built scene the active one (tests build scenes by hand).
    Scene* activate(std::unique_ptr<Scene> scene);

    Scene* activeScene() const { return active_.get(); }
    Scene& keptScene() { return *kept_; }
    std::vector<Scene*> loadedScenes() const;

    // Moves a root object (or the root of the given object) into the kept scene.
    void dontDestroyOnLoad(GameObject* obj);

    // Called with every scene that becomes active.
    int addSceneLoadedListener(std::function<void(Scene&)> fn);
    void removeSceneLoadedListener(int id);

    // Frame phases, called by the World.
    void tickLoads();
    void applyPendingLoad();
    void unloadAll();

  private:
    void unloadActive();
    bool loadNow(const std::string& name);

    SceneSource* source_ = nullptr;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> kept_;
    std::deque<std::shared_ptr<AsyncLoad>> loads_;
    std::string pendingLoad_;
    bool hasPendingLoad_ = false;
    double loadBudget_ = 0;
    std::vector<std::pair<int, std::function<void(Scene&)>>> loadedListeners_;
    int nextListener_ = 1;
};

}  // namespace wp
