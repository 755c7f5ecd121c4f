#pragma once
// Collects the control host's trace: every Trace event, every log line and every scene
// that became active, each stamped with the World time, until the next take().
#include <cstddef>
#include <deque>
#include <nlohmann/json.hpp>

namespace wp {

class SceneManager;

class TraceRecorder {
  public:
    // More than any test reads between two `trace` commands; beyond it the oldest events
    // are dropped (and counted) rather than growing without bound on a long run.
    static constexpr std::size_t kMaxEvents = 100'000;

    explicit TraceRecorder(std::size_t maxEvents = kMaxEvents);
    ~TraceRecorder();
    TraceRecorder(const TraceRecorder&) = delete;
    TraceRecorder& operator=(const TraceRecorder&) = delete;

    // Reports every scene that becomes active on `scenes` (until stop or destruction).
    void watchScenes(SceneManager& scenes);
    void stopWatchingScenes();

    // The events since the last take, oldest first.
    nlohmann::ordered_json take();

    // The World time in seconds, rounded to the microsecond so that 60 steps of 1/60 s
    // read as 1 and not 0.9999999999999999.
    static double now();

  private:
    void record(nlohmann::json event);

    std::deque<nlohmann::ordered_json> events_;
    std::size_t maxEvents_;
    std::size_t dropped_ = 0;
    int logObserver_ = 0;
    SceneManager* scenes_ = nullptr;
    int sceneListener_ = 0;
};

}  // namespace wp
