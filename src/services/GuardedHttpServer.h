#pragma once
// An httplib::Server that no client can hold up. cpp-httplib gives every accepted connection
// a worker of its pool at once, and a worker waits as long as its client keeps trickling
// bytes: a few idle or slow clients take every worker, and every other request waits. Here
//
//   one gate thread takes every new connection and reads its request head (up to the blank
//   line, at most kMaxHeadBytes), all connections at once, without blocking on any;
//   a connection whose head is not whole within headTimeoutMs of its arrival is answered
//   408 and closed, so is one whose head is too long; at most kMaxWaiting wait at a time
//   (the oldest goes first when more come);
//   only a whole head goes to a worker, which answers that one request and closes the
//   connection ("Connection: close"); a client that stops reading the answer for
//   writeTimeoutMs, or takes longer than answerTimeoutMs over all of it, is dropped.
//
// Everything else (routing, handlers, the logger) is cpp-httplib's own.
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace wp::services {

struct GuardOptions {
    int headTimeoutMs = 5000;
    int writeTimeoutMs = 5000;
    int answerTimeoutMs = 60'000;
    std::size_t workers = 32;
    // One line for each connection dropped before its request (none by default).
    std::function<void(const std::string&)> log;
};

class GuardedHttpServer : public httplib::Server {
  public:
    static constexpr std::size_t kMaxHeadBytes = 16 * 1024;
    static constexpr std::size_t kMaxWaiting = 512;

    explicit GuardedHttpServer(GuardOptions options);
    ~GuardedHttpServer() override;
    GuardedHttpServer(const GuardedHttpServer&) = delete;
    GuardedHttpServer& operator=(const GuardedHttpServer&) = delete;

    // Lets more connections queue for the gate than cpp-httplib's backlog of 5 (a burst of
    // clients would wait for the kernel's retries otherwise). Call after binding.
    void widenBacklog();

    // Stops the gate and the workers, after the answers in progress; the connections still
    // waiting for their heads are closed. Call after stop() and the end of listening.
    void shutdownConnections();

  private:
    using Clock = std::chrono::steady_clock;
    struct Waiting {
        int fd = -1;
        std::string head;
        Clock::time_point deadline;
    };

    // Called by cpp-httplib for each accepted connection, on its accepting thread.
    bool process_and_close_socket(::socket_t sock) override;
    void gateLoop();
    // Reads what `w` has sent; true when it is done waiting (handed on or closed).
    bool readHead(Waiting& w);
    void answer(int fd, std::string head, Clock::time_point readDeadline);
    // Answers `answer` if the socket takes it at once, closes, and logs `why`.
    void drop(Waiting& w, std::string_view answer, const char* why);
    void wakeGate();

    GuardOptions options_;
    std::unique_ptr<httplib::ThreadPool> workers_;
    std::thread gate_;
    int wakeFd_ = -1;  // an eventfd: new connections, or the end
    std::mutex mutex_;
    std::vector<Waiting> arrived_;  // from the accepting thread, not yet in the gate's set
    bool ending_ = false;
    bool shutDown_ = false;
};

}  // namespace wp::services
