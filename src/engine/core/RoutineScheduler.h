#pragma once
// Keeps every running routine and resumes them at frame boundaries.
#include <coroutine>
#include <memory>
#include <vector>

#include "engine/core/Routine.h"

namespace wp {

class Clock;
class Component;
class RoutineScheduler;

struct RoutineEntry {
    RoutineHandle id = 0;
    Component* owner = nullptr;
    RoutineScheduler* scheduler = nullptr;
    Routine::Handle root;
    std::coroutine_handle<> leaf;  // the innermost routine of the chain, the one to resume
    double resumeAt = 0;
    std::uint64_t suspendedFrame = 0;
    bool running = false;
    bool finished = false;
    bool killed = false;
};

class RoutineScheduler {
  public:
    explicit RoutineScheduler(const Clock& clock) : clock_(clock) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle start(Component* owner, Routine routine);
    void stop(RoutineHandle id);
    void stopAll(Component* owner);
    bool isRunning(RoutineHandle id) const;

    // Resumes every routine whose wait is over; routines started during this pass wait for
    // the next frame.
    void resumeDue();

    // The clock time at which the first waiting routine is due (now for one waiting for the
    // next frame); infinity when none is waiting.
    double nextResume() const;

    double now() const;
    std::uint64_t frame() const;
    size_t count() const { return entries_.size(); }

  private:
    void kill(RoutineEntry& e);
    void runEntry(RoutineEntry& e);
    void compact();

    const Clock& clock_;
    std::vector<std::unique_ptr<RoutineEntry>> entries_;
    std::vector<std::unique_ptr<RoutineEntry>> spare_;  // reused entries: no allocation per start
    RoutineHandle nextId_ = 1;
    bool dirty_ = false;
};

}  // namespace wp
