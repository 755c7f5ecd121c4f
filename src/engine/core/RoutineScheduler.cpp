/*
 * Starts coroutines, parks them at their waits and resumes them once the clock and frame number
 * allow. Each started routine has one RoutineEntry, shared by the routines it awaits, whose leaf
 * is the frame to resume next. The awaiters write the due time and frame into it, and resumeDue
 * reads them. Ending and stopping both go through kill, and compact later moves dead entries to
 * the spare list for reuse.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace wp {

// Frame times are sums of 1/60 steps; a small tolerance keeps "3 s" from slipping a frame.
static constexpr double kTimeEpsilon = 1e-6;

// An awaited routine that ends passes control straight to its awaiter, within the same frame. The
// outermost one has no continuation, so it marks the entry finished and returns to runEntry, which
// frees it.
std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    auto& p = h.promise();
    if (p.continuation) {
        if (p.entry) p.entry->leaf = p.continuation;
        return p.continuation;
    }
    if (p.entry) p.entry->finished = true;
    return std::noop_coroutine();
}

// An exception ends only the routine that threw it: a routine awaiting it goes on as after a
// normal end.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::write(std::string("Routine stopped by an exception: ") + e.what());
    } catch (...) {
        Log::write("Routine stopped by an unknown exception");
    }
}

std::coroutine_handle<> Routine::await_suspend(
    std::coroutine_handle<promise_type> awaiting) noexcept {
    auto& child = h_.promise();
    // Sharing the awaiter's entry lets the child's own waits suspend the whole chain.
    child.entry = awaiting.promise().entry;
    child.continuation = awaiting;
    if (child.entry) child.entry->leaf = h_;
    return h_;
}

void WaitSeconds::await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept {
    if (auto* e = h.promise().entry) {
        // With seconds = 3 at time 1 this gives 4, and the tolerance in resumeDue already accepts
        // a clock of 3.9999995.
        e->resumeAt = e->scheduler->now() + seconds;
        e->suspendedFrame = e->scheduler->frame();
        e->leaf = h;
    }
}

void NextFrame::await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept {
    if (auto* e = h.promise().entry) {
        e->resumeAt = e->scheduler->now();
        e->suspendedFrame = e->scheduler->frame();
        e->leaf = h;
    }
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& e : entries_)
        if (e->root) e->root.destroy();
}

double RoutineScheduler::now() const {
    return clock_.time();
}
std::uint64_t RoutineScheduler::frame() const {
    return clock_.frameCount();
}

RoutineHandle RoutineScheduler::start(Component* owner, Routine routine) {
    if (!routine.valid()) return 0;
    std::unique_ptr<RoutineEntry> entry;
    if (!spare_.empty()) {
        entry = std::move(spare_.back());
        spare_.pop_back();
        *entry = RoutineEntry{};
    } else {
        entry = std::make_unique<RoutineEntry>();
    }
    RoutineEntry& e = *entry;
    e.id = nextId_++;
    e.owner = owner;
    e.scheduler = this;
    e.root = routine.release();
    e.root.promise().entry = &e;
    e.leaf = e.root;
    e.suspendedFrame = frame();
    if (owner) ++owner->routines_;
    entries_.push_back(std::move(entry));
    // The routine runs at once up to its first wait, so it may already be over when its id is
    // returned.
    runEntry(e);
    return e.id;
}

void RoutineScheduler::runEntry(RoutineEntry& e) {
    e.running = true;
    e.leaf.resume();
    e.running = false;
    if (e.finished || e.killed) kill(e);
}

void RoutineScheduler::kill(RoutineEntry& e) {
    // The owner is counted down only once, since a routine stopped while running comes here again
    // from runEntry.
    if (!e.killed && e.owner) --e.owner->routines_;
    e.killed = true;
    dirty_ = true;
    // A routine that stops itself (say, by deactivating its own object) is torn down once it
    // has reached its next wait, never while it is still on the stack.
    if (e.running) return;
    if (e.root) {
        e.root.destroy();
        e.root = {};
    }
}

void RoutineScheduler::stop(RoutineHandle id) {
    for (auto& e : entries_)
        if (e->id == id && !e->killed) kill(*e);
}

void RoutineScheduler::stopAll(Component* owner) {
    if (!owner || owner->routines_ == 0) return;
    for (auto& e : entries_)
        if (e->owner == owner && !e->killed) kill(*e);
}

bool RoutineScheduler::isRunning(RoutineHandle id) const {
    for (auto& e : entries_)
        if (e->id == id) return !e->killed && !e->finished;
    return false;
}

void RoutineScheduler::resumeDue() {
    const double t = now();
    const std::uint64_t f = frame();
    // Routines started during the pass land at n or beyond. Nothing is removed before compact, so
    // the indexes hold.
    const size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineEntry& e = *entries_[i];
        if (e.killed || e.finished || e.running) continue;
        // A wait of 0 or less is already due by time; this check holds it until a later frame.
        if (e.suspendedFrame >= f) continue;
        if (e.resumeAt > t + kTimeEpsilon) continue;
        runEntry(e);
    }
    compact();
}

double RoutineScheduler::nextResume() const {
    double due = std::numeric_limits<double>::infinity();
    for (const auto& e : entries_)
        if (!e->killed && !e->finished) due = std::min(due, e->resumeAt);
    return due;
}

void RoutineScheduler::compact() {
    if (!dirty_) return;
    dirty_ = false;
    size_t w = 0;
    // Live entries keep their order. With A, killed B and C, B goes to spare_, C moves to slot 1
    // and the resize to 2 drops the emptied slot.
    for (size_t r = 0; r < entries_.size(); ++r) {
        if (entries_[r]->killed && !entries_[r]->running) {
            if (entries_[r]->root) entries_[r]->root.destroy();
            entries_[r]->root = {};
            spare_.push_back(std::move(entries_[r]));
        } else {
            if (w != r) entries_[w] = std::move(entries_[r]);
            ++w;
        }
    }
    entries_.resize(w);
}

}  // namespace wp
