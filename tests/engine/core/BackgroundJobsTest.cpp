// The engine's worker: work off the main loop, results back in poll(), in order; cancelled
// jobs never report; a job that throws is logged and the game goes on.
#include "engine/core/BackgroundJobs.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"

namespace wp {
namespace {

// Stops the worker after each test, so the next one begins with an empty queue and a new worker.
class BackgroundJobsTest : public ::testing::Test {
  protected:
    void TearDown() override { BackgroundJobs::shutdown(); }
};

TEST_F(BackgroundJobsTest, WorkRunsOffTheMainLoopAndResultsComeBackInPollInOrder) {
    const auto mainThread = std::this_thread::get_id();
    std::vector<int> results;
    std::vector<bool> workOffMain, doneOnMain;
    // The index is captured by value because the loop variable is gone by the time the job runs.
    // The vectors are captured by reference and need no lock: workOffMain is filled only on the
    // worker and read after finishAll, the other two are touched only on the main thread.
    for (int i = 0; i < 5; ++i)
        BackgroundJobs::run<int>(
            [i, mainThread, &workOffMain] {
                workOffMain.push_back(std::this_thread::get_id() != mainThread);
                return i * i;
            },
            [&, mainThread](int r) {
                doneOnMain.push_back(std::this_thread::get_id() == mainThread);
                results.push_back(r);
            });
    // Nothing reports outside poll, however long the work has been done.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(results.empty());
    BackgroundJobs::finishAll();
    EXPECT_EQ(results, (std::vector<int>{0, 1, 4, 9, 16}));
    EXPECT_EQ(workOffMain, std::vector<bool>(5, true));
    EXPECT_EQ(doneOnMain, std::vector<bool>(5, true));
    EXPECT_EQ(BackgroundJobs::pending(), 0u);
}

TEST_F(BackgroundJobsTest, PollWithAWaitTakesAJobThatFinishesMeanwhile) {
    bool done = false;
    auto job = BackgroundJobs::start(
        [] { std::this_thread::sleep_for(std::chrono::milliseconds(5)); }, [&] { done = true; });
    // The number of polls is bounded, so a job that never reports fails the test instead of
    // hanging it.
    for (int i = 0; i < 200 && !done; ++i) BackgroundJobs::poll(10);
    EXPECT_TRUE(done);
    EXPECT_TRUE(job->finished());
}

TEST_F(BackgroundJobsTest, ACancelledJobNeverReportsAndWorkNotBegunIsSkipped) {
    // The first job holds the worker until the second has been cancelled.
    std::atomic<bool> release = false;
    std::atomic<bool> secondRan = false;
    int reports = 0;
    auto first = BackgroundJobs::start(
        [&] {
            while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        },
        [&] { ++reports; });
    // Queued behind the first job, which cannot end before release is set, so the cancel below
    // surely comes before this work begins.
    auto second = BackgroundJobs::start([&] { secondRan = true; }, [&] { ++reports; });
    second->cancel();
    // Cancelling does not break off work already running; the loop still needs release, or
    // finishAll would not return. Only the report is dropped.
    first->cancel();
    release = true;
    BackgroundJobs::finishAll();
    EXPECT_EQ(reports, 0);
    EXPECT_FALSE(secondRan);
    // A job skipped because it was cancelled still counts as finished.
    EXPECT_TRUE(second->finished());
}

TEST_F(BackgroundJobsTest, AJobThatThrowsIsLoggedAndItsDoneGetsTheDefault) {
    LogCapture log;
    int got = -1;
    BackgroundJobs::run<int>([]() -> int { throw std::runtime_error("no memory left"); },
                             [&](int r) { got = r; });
    BackgroundJobs::finishAll();
    // got began at -1, so 0 shows that the done callback was called, with a default int, and not
    // merely skipped.
    EXPECT_EQ(got, 0);
    EXPECT_TRUE(log.contains("no memory left"));
}

TEST_F(BackgroundJobsTest, FinishAllAlsoFinishesJobsGivenByADone) {
    std::vector<std::string> steps;
    // The second job is queued only while the first reports, so finishAll has to look for new work
    // after each round of callbacks.
    BackgroundJobs::start([] {},
                          [&] {
                              steps.push_back("first");
                              BackgroundJobs::start([] {}, [&] { steps.push_back("second"); });
                          });
    BackgroundJobs::finishAll();
    EXPECT_EQ(steps, (std::vector<std::string>{"first", "second"}));
}

TEST_F(BackgroundJobsTest, ShutdownDropsWhatIsQueuedAndALaterJobStartsAWorkerAgain) {
    std::atomic<bool> release = false;
    int reports = 0;
    BackgroundJobs::start(
        [&] {
            while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        },
        [&] { ++reports; });
    BackgroundJobs::start([] {}, [&] { ++reports; });
    // shutdown() waits for the job in progress and blocks this thread, so another thread has to
    // release that job.
    std::thread releaser([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        release = true;
    });
    BackgroundJobs::shutdown();
    releaser.join();
    // Even an explicit poll finds nothing to report: both the running job and the queued one lost
    // their callbacks.
    BackgroundJobs::poll();
    EXPECT_EQ(reports, 0);
    EXPECT_EQ(BackgroundJobs::pending(), 0u);
    bool again = false;
    BackgroundJobs::start([] {}, [&] { again = true; });
    BackgroundJobs::finishAll();
    EXPECT_TRUE(again);
}

std::atomic<int> g_cleanups = 0;
// Not atomic, so it may be read only after shutdown() has returned and the worker has ended.
std::thread::id g_cleanupThread;
void countCleanup() {
    ++g_cleanups;
    g_cleanupThread = std::this_thread::get_id();
}

TEST_F(BackgroundJobsTest, ACleanupRunsOnTheWorkerAsItEndsOnceHoweverOftenItIsGiven) {
    std::thread::id worker;
    BackgroundJobs::atWorkerEnd(&countCleanup);
    BackgroundJobs::atWorkerEnd(&countCleanup);
    // A job is needed to get a worker going; its thread id is later compared with that of the
    // cleanup.
    BackgroundJobs::start([&] { worker = std::this_thread::get_id(); }, [] {});
    BackgroundJobs::finishAll();
    // Finishing all jobs leaves the worker alive, so the cleanup has not run yet.
    EXPECT_EQ(g_cleanups, 0);
    BackgroundJobs::shutdown();
    EXPECT_EQ(g_cleanups, 1);
    EXPECT_EQ(g_cleanupThread, worker);
}

}  // namespace
}  // namespace wp
