/*
 * Runs queued jobs one at a time on a single lazily started worker and hands their completions
 * back to the main loop. start() puts a job in the queue, the worker runs its work and moves it to
 * the worked list, and poll() empties that list and calls each `done`. One mutex guards the lists
 * and flags, with one condition variable for each direction. Without threads, poll() does the
 * worker's part itself.
 */
#include "engine/core/BackgroundJobs.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/Log.h"

namespace wp {

namespace {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kThreads = false;
#else
constexpr bool kThreads = true;
#endif

using JobPtr = std::shared_ptr<BackgroundJobs::Job>;

struct Queue {
    std::mutex mutex;
    std::condition_variable workReady;  // to the worker: a job is queued, or stop
    std::condition_variable workDone;   // to the main loop: a job's work has finished
    std::deque<JobPtr> queued;
    std::vector<JobPtr> worked;  // work done, `done` not yet run
    bool busy = false;           // the worker is inside a job's work
    bool stopping = false;
    std::vector<void (*)()> cleanups;  // run on the worker as it ends
    std::thread worker;

    ~Queue() { stop(); }

    void stop() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
            // Jobs not begun are dropped here; one already running is finished, because join()
            // waits for it.
            queued.clear();
        }
        workReady.notify_all();
        if (worker.joinable()) worker.join();
        std::lock_guard lock(mutex);
        // Cleared after the join so a later start() can launch a new worker that does not end at
        // once.
        stopping = false;
        // Includes the job the worker was finishing during the join; its `done` is not called.
        worked.clear();
    }
};

Queue& queue() {
    static Queue q;
    return q;
}

// Runs one job's work, keeping what it threw; its captures go with it, off the main loop.
void runWork(std::function<void()>& work, std::string& failure, bool skip) {
    if (!skip) {
        try {
            work();
        } catch (const std::exception& e) {
            failure = e.what();
        } catch (...) {
            failure = "an unknown exception";
        }
    }
    work = nullptr;
}

}  // namespace

void BackgroundJobs::Job::cancel() {
    // Atomic because the worker reads it just before beginning the work; set later than that, it
    // only holds back `done`.
    cancelled_ = true;
    done_ = nullptr;
}

std::shared_ptr<BackgroundJobs::Job> BackgroundJobs::start(std::function<void()> work,
                                                           std::function<void()> done) {
    auto job = std::make_shared<Job>();
    job->work_ = std::move(work);
    job->done_ = std::move(done);
    Queue& q = queue();
    {
        std::lock_guard lock(q.mutex);
        q.queued.push_back(job);
        // True for the first job and again after shutdown(), since a joined thread is no longer
        // joinable.
        if (kThreads && !q.worker.joinable()) {
            q.worker = std::thread([&q] {
                std::unique_lock held(q.mutex);
                for (;;) {
                    q.workReady.wait(held, [&q] { return q.stopping || !q.queued.empty(); });
                    if (q.stopping) {
                        // Runs with the mutex held, so a cleanup must not call back into
                        // BackgroundJobs. The list is kept, and a later worker runs it too.
                        for (auto cleanup : q.cleanups) cleanup();
                        return;
                    }
                    JobPtr next = std::move(q.queued.front());
                    q.queued.pop_front();
                    q.busy = true;
                    // Released during the work so the main loop can queue and poll meanwhile.
                    held.unlock();
                    runWork(next->work_, next->failure_, next->cancelled_.load());
                    held.lock();
                    // Changed under the same lock as the push below, so pending() finds the job
                    // either running or worked, with no gap between.
                    q.busy = false;
                    q.worked.push_back(std::move(next));
                    q.workDone.notify_all();
                }
            });
        }
    }
    q.workReady.notify_one();
    return job;
}

bool BackgroundJobs::threaded() {
    return kThreads;
}

void BackgroundJobs::poll(int waitMs) {
    Queue& q = queue();
    std::vector<JobPtr> ready;
    {
        std::unique_lock lock(q.mutex);
        if (!kThreads && !q.queued.empty()) {
            JobPtr next = std::move(q.queued.front());
            q.queued.pop_front();
            runWork(next->work_, next->failure_, next->cancelled_.load());
            q.worked.push_back(std::move(next));
        }
        // Waits only when nothing is ready and something is on its way; otherwise the wait would
        // just use up its full time.
        if (q.worked.empty() && waitMs > 0 && (q.busy || !q.queued.empty()))
            q.workDone.wait_for(lock, std::chrono::milliseconds(waitMs),
                                [&q] { return !q.worked.empty(); });
        // Taken out in one swap so each `done` runs without the mutex and may itself call start()
        // or pending().
        ready.swap(q.worked);
    }
    for (auto& job : ready) {
        job->finished_ = true;
        if (!job->failure_.empty()) Log::write("BackgroundJobs: a job failed: " + job->failure_);
        // Moved to a local so that a `done` which cancels its own job does not destroy the
        // function being run.
        auto done = std::move(job->done_);
        job->done_ = nullptr;
        // Checked job by job, so one `done` can still cancel a later job of the same batch.
        if (done && !job->cancelled_) done();
    }
}

void BackgroundJobs::finishAll() {
    Queue& q = queue();
    // Checked again after each poll() because a `done` may queue more jobs. Without threads each
    // round works off one job.
    while (pending() > 0) {
        if (kThreads) {
            std::unique_lock lock(q.mutex);
            q.workDone.wait(lock, [&q] { return !q.busy && q.queued.empty(); });
        }
        poll();
    }
}

std::size_t BackgroundJobs::pending() {
    Queue& q = queue();
    std::lock_guard lock(q.mutex);
    // Two queued, one running and one worked give 4. Jobs that poll() has already swapped out are
    // not counted, even before their `done` runs.
    return q.queued.size() + (q.busy ? 1 : 0) + q.worked.size();
}

void BackgroundJobs::shutdown() {
    queue().stop();
}

void BackgroundJobs::atWorkerEnd(void (*cleanup)()) {
    Queue& q = queue();
    std::lock_guard lock(q.mutex);
    // Compared by function pointer, so callers can register the same cleanup before every job, as
    // Picture::decodeAhead() does.
    if (std::find(q.cleanups.begin(), q.cleanups.end(), cleanup) == q.cleanups.end())
        q.cleanups.push_back(cleanup);
}

}  // namespace wp
