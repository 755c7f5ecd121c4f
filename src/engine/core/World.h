#pragma once
// The running game: the frame clock, the scenes, every live component, the routines and
// the per-frame engine systems (tweens, animation). There is one World at a time.
//
// Order within a frame (World::step):
//   1. asynchronous scene loads advance (and activate when allowed)
//   2. start() for components that have not started, then update(dt) for all
//   3. routines resume
//   4. engine systems tick, in the order they were added (tweens first)
//   5. destroyed objects are torn down
//   6. a scene load asked for during the frame takes place
// Input is delivered by the host before step(); drawing happens after it.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneManager.h"

namespace wp {

class World {
  public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& current();
    static bool exists();

    Clock& clock() { return clock_; }
    SceneManager& scenes() { return *scenes_; }
    RoutineScheduler& routines() { return routines_; }

    // Runs one frame of dt seconds.
    void step(double dt);
    // Runs frames of the fixed step until `seconds` have passed.
    void advance(double seconds);
    // True inside a frame and while the host delivers input or other callbacks between
    // frames: a scene load asked for then waits for the end of a frame, so the caller's own
    // scene is never torn down under it.
    bool inFrame() const { return inFrame_ || callbackDepth_ > 0; }

    // Marks host callbacks (pointer input, typed keys) that run game code between frames.
    class CallbackScope {
      public:
        CallbackScope() {
            if (World::exists()) ++World::current().callbackDepth_;
        }
        ~CallbackScope() {
            if (World::exists()) --World::current().callbackDepth_;
        }
        CallbackScope(const CallbackScope&) = delete;
        CallbackScope& operator=(const CallbackScope&) = delete;
    };

    // Engine systems that tick each frame after the routines.
    int addSystem(std::function<void(float dt)> tick);
    void removeSystem(int id);

    // Called by GameObject/Component; not for game code.
    void objectActivated(GameObject& obj);
    void objectDeactivated(GameObject& obj);
    void componentAdded(Component& c);
    void componentEnabledChanged(Component& c);
    void queueDestroy(GameObject& obj);
    void flushDestroyed();
    // Tears a whole tree down at once (scene unload).
    void destroyNow(GameObject& obj);

    size_t liveComponentCount() const { return liveCount_; }

  private:
    void wake(GameObject& obj);
    void sleep(GameObject& obj);
    void finalize(GameObject& obj);
    void registerComponent(Component& c);
    void unregisterComponent(Component& c);
    void compact();

    Clock clock_;
    std::unique_ptr<SceneManager> scenes_;
    RoutineScheduler routines_;
    std::vector<Component*> components_;
    size_t liveCount_ = 0;
    bool needsCompact_ = false;
    std::vector<Ref<GameObject>> destroyQueue_;
    std::vector<std::pair<int, std::function<void(float)>>> systems_;
    int nextSystem_ = 1;
    bool inFrame_ = false;
    int callbackDepth_ = 0;
};

}  // namespace wp
