#pragma once
// Work that must not hold up a frame (decoding a downloaded picture, say) runs on the
// engine's one worker thread; what is done with its result runs back on the main loop,
// inside poll(), which the host calls once a frame before the World steps.
//
//   job_ = BackgroundJobs::run<Decoded>(
//       [bytes] { return decode(bytes); },        // on the worker
//       [this](Decoded d) { show(std::move(d)); });  // on the main loop, in poll()
//   job_->cancel();  // `done` is not called; work not begun is skipped
//
// The work gets its inputs by value and hands its result back: it touches nothing the main
// loop uses (no renderer, no Log, no game objects). Jobs run one at a time, in the order
// they were given. A job whose work throws logs one line on the main loop and hands `done`
// a default result.
//
// Where there are no threads (a browser build without them), the work of one job runs
// inside each poll() instead, so a frame still does at most one job's work.
#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

namespace wp {

class BackgroundJobs {
  public:
    // False where there is no worker thread (a browser build without threads): the work
    // then runs inside poll() on the main loop.
    static bool threaded();

    class Job {
      public:
        // Stops `done` from being called; work not yet begun is skipped. Main loop only.
        void cancel();
        bool cancelled() const { return cancelled_.load(); }
        // True once `done` has run (or would have, had the job not been cancelled).
        bool finished() const { return finished_; }

      private:
        friend class BackgroundJobs;
        std::function<void()> work_;
        std::function<void()> done_;
        std::string failure_;                  // what the work threw, if it threw
        std::atomic<bool> cancelled_ = false;  // read by the worker
        bool finished_ = false;
    };

    // Queues `work` for the worker; `done` runs on the main loop once it has.
    static std::shared_ptr<Job> start(std::function<void()> work, std::function<void()> done);

    // The same with a result: `work` returns it, `done` takes it.
    template <class T, class Work, class Done>
    static std::shared_ptr<Job> run(Work work, Done done) {
        static_assert(std::is_default_constructible_v<T>, "a job's result needs a default");
        auto result = std::make_shared<std::optional<T>>();
        return start([result, work = std::move(work)]() mutable { result->emplace(work()); },
                     [result, done = std::move(done)]() mutable {
                         done(result->has_value() ? std::move(**result) : T{});
                     });
    }

    // Runs `done` of every job whose work has finished. With `waitMs`, waits that long at
    // most for one to finish while jobs are queued or running.
    static void poll(int waitMs = 0);
    // Waits until every queued job's work is done, then runs their `done` (exit, tests).
    static void finishAll();
    // Jobs queued or running whose `done` has not run yet.
    static std::size_t pending();

    // Stops the worker after the job it is running; jobs not begun are dropped without
    // their `done`. The next start() makes a new worker.
    static void shutdown();

    // Runs `cleanup` on the worker as it ends, for work that leaves per-thread state in a
    // library (SDL keeps its error text per thread and frees it only for its own threads).
    // Each function is kept once.
    static void atWorkerEnd(void (*cleanup)());
};

}  // namespace wp
