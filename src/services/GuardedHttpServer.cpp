/*
 * Puts a gate thread in front of cpp-httplib, so that a worker is taken up only once a
 * connection's whole request head has arrived. The accepting thread queues each socket in arrived_
 * under the mutex and wakes the gate through an eventfd. The gate polls all waiting sockets at
 * once, drops those that are late or too large, and passes the rest with their head to the worker
 * pool. There a ConnectionStream replays the head to the library's request handling, and the
 * socket is then drained and closed. Shutdown stops these stages in the same order, gate before
 * workers.
 */
#include "services/GuardedHttpServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <optional>
#include <string_view>

namespace wp::services {

namespace {

using Clock = std::chrono::steady_clock;

// A deadline already past gives 0, so poll returns at once; a negative timeout would make it wait
// forever.
int msUntil(Clock::time_point t) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(t - Clock::now());
    return static_cast<int>(std::clamp<long long>(left.count(), 0, 60'000));
}

// Waits for `events` on `fd` until `deadline`; false on a timeout or an error.
bool waitFor(int fd, short events, Clock::time_point deadline) {
    // After a signal the time left is worked out afresh, so interruptions do not lengthen the
    // wait. A hang-up or error counts as ready, and the recv or send that follows reports it.
    for (;;) {
        pollfd p{fd, events, 0};
        const int n = ::poll(&p, 1, msUntil(deadline));
        if (n > 0) return (p.revents & (events | POLLHUP | POLLERR)) != 0;
        if (n == 0 || errno != EINTR) return false;
    }
}

// On failure ip and port keep whatever the caller had in them.
void addressOf(int fd, bool peer, std::string& ip, int& port) {
    sockaddr_storage addr{};
    socklen_t len = sizeof(addr);
    auto* sa = reinterpret_cast<sockaddr*>(&addr);
    if ((peer ? ::getpeername(fd, sa, &len) : ::getsockname(fd, sa, &len)) != 0) return;
    char text[INET6_ADDRSTRLEN] = {};
    if (addr.ss_family == AF_INET) {
        auto* in = reinterpret_cast<sockaddr_in*>(&addr);
        ::inet_ntop(AF_INET, &in->sin_addr, text, sizeof(text));
        port = ntohs(in->sin_port);
    } else if (addr.ss_family == AF_INET6) {
        auto* in6 = reinterpret_cast<sockaddr_in6*>(&addr);
        ::inet_ntop(AF_INET6, &in6->sin6_addr, text, sizeof(text));
        port = ntohs(in6->sin6_port);
    }
    ip = text;
}

// One accepted connection as cpp-httplib reads and writes it: first the head the gate read,
// then the socket itself, every read by the connection's deadline and every write within the
// write timeout and the answer's deadline.
class ConnectionStream : public httplib::Stream {
  public:
    ConnectionStream(int fd, std::string head, Clock::time_point readDeadline,
                     const GuardOptions& o)
        : fd_(fd), head_(std::move(head)), readDeadline_(readDeadline), options_(o) {}

    bool is_readable() const override {
        return pos_ < head_.size() || waitFor(fd_, POLLIN, readDeadline_);
    }
    bool is_writable() const override { return waitFor(fd_, POLLOUT, writeDeadline()); }

    ssize_t read(char* ptr, size_t size) override {
        // Head bytes are handed out alone, never mixed with socket bytes: a 300-byte head read 128
        // at a time gives 128, 128 and 44, and the next read goes to the socket.
        if (pos_ < head_.size()) {
            const size_t n = std::min(size, head_.size() - pos_);
            std::copy_n(head_.data() + pos_, n, ptr);
            pos_ += n;
            return static_cast<ssize_t>(n);
        }
        for (;;) {
            if (!waitFor(fd_, POLLIN, readDeadline_)) return -1;
            const ssize_t n = ::recv(fd_, ptr, size, 0);
            // The socket is non-blocking, so it can still have nothing to give after poll reported
            // it ready; that goes back to waiting. A 0 is passed on as the client's end of data.
            if (n >= 0 || (errno != EAGAIN && errno != EINTR)) return n;
        }
    }

    ssize_t write(const char* ptr, size_t size) override {
        // The answer's time starts at its first write, so time a handler spends before writing
        // does not count.
        if (!answerDeadline_)
            answerDeadline_ = Clock::now() + std::chrono::milliseconds(options_.answerTimeoutMs);
        for (;;) {
            if (!waitFor(fd_, POLLOUT, writeDeadline())) return -1;
            const ssize_t n = ::send(fd_, ptr, size, MSG_NOSIGNAL);
            if (n >= 0 || (errno != EAGAIN && errno != EINTR)) return n;
        }
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        addressOf(fd_, true, ip, port);
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        addressOf(fd_, false, ip, port);
    }
    ::socket_t socket() const override { return fd_; }

  private:
    // The earlier limit wins: with 5 s for a write and 30 s for the answer, a write begun 28 s in
    // gets 2 s.
    Clock::time_point writeDeadline() const {
        const auto soon = Clock::now() + std::chrono::milliseconds(options_.writeTimeoutMs);
        return answerDeadline_ ? std::min(soon, *answerDeadline_) : soon;
    }

    int fd_;
    std::string head_;
    std::size_t pos_ = 0;
    Clock::time_point readDeadline_;
    std::optional<Clock::time_point> answerDeadline_;
    const GuardOptions& options_;
};

// Complete answers with an empty body, sent straight to the socket because the library never sees
// the connections the gate turns away.
constexpr std::string_view kTimedOut =
    "HTTP/1.1 408 Request Timeout\r\nConnection: close\r\nContent-Length: 0\r\n\r\n";
constexpr std::string_view kTooLarge =
    "HTTP/1.1 431 Request Header Fields Too Large\r\nConnection: close\r\nContent-Length: "
    "0\r\n\r\n";

}  // namespace

GuardedHttpServer::GuardedHttpServer(GuardOptions options) : options_(std::move(options)) {
    // The accepting thread only hands each connection to the gate.
    struct Inline : httplib::TaskQueue {
        void enqueue(std::function<void()> fn) override { fn(); }
        void shutdown() override {}
    };
    new_task_queue = [] { return new Inline; };
    // The pool and the eventfd must exist before the gate thread starts, as its loop uses both.
    workers_ = std::make_unique<httplib::ThreadPool>(options_.workers);
    wakeFd_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    gate_ = std::thread([this] { gateLoop(); });
}

GuardedHttpServer::~GuardedHttpServer() {
    shutdownConnections();
}

// The order matters. Setting ending_ under the lock stops new arrivals, and joining the gate ends
// the only source of work for the pool before the pool shuts down. Sockets the gate never
// collected are closed here. A second call, such as the destructor's, returns at once.
void GuardedHttpServer::shutdownConnections() {
    {
        std::lock_guard lock(mutex_);
        if (shutDown_) return;
        shutDown_ = true;
        ending_ = true;
    }
    wakeGate();
    if (gate_.joinable()) gate_.join();
    workers_->shutdown();
    for (Waiting& w : arrived_) ::close(w.fd);
    arrived_.clear();
    if (wakeFd_ >= 0) ::close(wakeFd_);
    wakeFd_ = -1;
}

// Calling listen again on a listening socket only changes its backlog, so this has an effect once
// the server is bound.
void GuardedHttpServer::widenBacklog() {
    const ::socket_t sock = svr_sock_;
    if (sock != INVALID_SOCKET) ::listen(sock, SOMAXCONN);
}

// Takes the socket over without serving it: true means only that it was queued. It is made
// non-blocking first because the gate reads until nothing is left, and a blocking read would hold
// up every other connection. The head's time runs from here.
bool GuardedHttpServer::process_and_close_socket(::socket_t sock) {
    ::fcntl(sock, F_SETFL, ::fcntl(sock, F_GETFL) | O_NONBLOCK);
    {
        std::lock_guard lock(mutex_);
        if (ending_) {
            ::close(sock);
            return false;
        }
        arrived_.push_back(
            {sock, {}, Clock::now() + std::chrono::milliseconds(options_.headTimeoutMs)});
    }
    wakeGate();
    return true;
}

void GuardedHttpServer::wakeGate() {
    const std::uint64_t one = 1;
    if (wakeFd_ >= 0 && ::write(wakeFd_, &one, sizeof(one)) < 0) {
        // Full: the gate is awake already.
    }
}

void GuardedHttpServer::gateLoop() {
    std::vector<Waiting> waiting;
    std::vector<pollfd> fds;
    for (;;) {
        {
            std::lock_guard lock(mutex_);
            if (ending_) break;
            for (Waiting& w : arrived_) waiting.push_back(std::move(w));
            arrived_.clear();
        }
        // Too many at once: the ones waiting longest go first.
        while (waiting.size() > kMaxWaiting) {
            drop(waiting.front(), kTimedOut, "too many connections waiting for their requests");
            waiting.erase(waiting.begin());
        }
        // Sleeps for a second at most, less when a deadline falls sooner.
        Clock::time_point next = Clock::now() + std::chrono::seconds(1);
        fds.assign(1, pollfd{wakeFd_, POLLIN, 0});
        for (const Waiting& w : waiting) {
            fds.push_back(pollfd{w.fd, POLLIN, 0});
            next = std::min(next, w.deadline);
        }
        const int n = ::poll(fds.data(), fds.size(), msUntil(next));
        // An interrupted poll carries on: the fresh list has all revents at 0, so no socket counts
        // as ready, but deadlines are still checked.
        if (n < 0 && errno != EINTR) break;
        std::uint64_t count;
        // One read sets the eventfd's count back to zero however many wakes it holds; left unread,
        // it would make each later poll return at once.
        if ((fds[0].revents & POLLIN) && ::read(wakeFd_, &count, sizeof(count)) < 0) {
            // Read by nobody else; nothing to do.
        }
        const auto now = Clock::now();
        std::vector<Waiting> still;
        for (std::size_t i = 0; i < waiting.size(); ++i) {
            Waiting& w = waiting[i];
            // Slot 0 is the eventfd, so waiting[i] is at i + 1. Reading comes before the deadline
            // check, so a head completed at the last moment is still served.
            if (fds[i + 1].revents && readHead(w)) continue;
            if (now >= w.deadline) {
                drop(w, kTimedOut, "a connection sent no whole request in time");
                continue;
            }
            // Keeps arrival order, which the overflow loop relies on to find the longest waiting
            // at the front.
            still.push_back(std::move(w));
        }
        waiting = std::move(still);
    }
    for (Waiting& w : waiting) ::close(w.fd);
}

// True means the socket is no longer the gate's, being closed or handed to a worker, and the entry
// must be forgotten. False means the head is incomplete and the connection keeps waiting.
bool GuardedHttpServer::readHead(Waiting& w) {
    char buf[4096];
    for (;;) {
        // Never 0, since a full head is dropped below; a zero-length recv would return 0 and look
        // like a client that left.
        const std::size_t room = kMaxHeadBytes - w.head.size();
        const ssize_t n = ::recv(w.fd, buf, std::min(room, sizeof(buf)), 0);
        if (n == 0) {
            ::close(w.fd);  // gone before it asked
            return true;
        }
        if (n < 0) {
            if (errno == EAGAIN || errno == EINTR) return false;
            ::close(w.fd);
            return true;
        }
        // The blank line may straddle two reads: look from a little before the new bytes.
        const std::size_t from = w.head.size() >= 3 ? w.head.size() - 3 : 0;
        // With 100 bytes held that end in "\r\n\r", the search starts at 97 and finds the blank
        // line when "\n" arrives.
        w.head.append(buf, static_cast<std::size_t>(n));
        if (w.head.find("\r\n\r\n", from) != std::string::npos) {
            // Any body bytes read along with the head travel in the same string. The deadline goes
            // too, so the rest of the request has to arrive within the time set at accept.
            workers_->enqueue([this, fd = w.fd, head = std::move(w.head), at = w.deadline] {
                answer(fd, head, at);
            });
            return true;
        }
        if (w.head.size() >= kMaxHeadBytes) {
            drop(w, kTooLarge, "a request head over 16 KiB");
            return true;
        }
    }
}

// Closes the socket but leaves the entry in the caller's list, so the caller has to discard it.
void GuardedHttpServer::drop(Waiting& w, std::string_view answer, const char* why) {
    ::send(w.fd, answer.data(), answer.size(), MSG_NOSIGNAL);  // best effort, never waits
    ::close(w.fd);
    if (options_.log) options_.log(std::string(why) + "; closed");
}

void GuardedHttpServer::answer(int fd, std::string head, Clock::time_point readDeadline) {
    {
        ConnectionStream stream(fd, std::move(head), readDeadline, options_);
        bool closed = false;
        // The true asks for the connection to close after this answer, so each one carries a
        // single request.
        process_request(stream, true, closed, nullptr);
    }
    // The answer goes out before the close: what the client still sends (a body it was
    // refused) is read for a moment, so the close does not reset the connection under it.
    ::shutdown(fd, SHUT_WR);
    const auto until = Clock::now() + std::chrono::milliseconds(200);
    char sink[4096];
    std::size_t drained = 0;
    // Bounded both ways: 200 ms in total, or 256 KiB, which is 64 full reads of this buffer.
    while (drained < 256 * 1024 && waitFor(fd, POLLIN, until)) {
        const ssize_t n = ::recv(fd, sink, sizeof(sink), 0);
        if (n <= 0 && !(n < 0 && (errno == EAGAIN || errno == EINTR))) break;
        if (n > 0) drained += static_cast<std::size_t>(n);
    }
    ::close(fd);
}

}  // namespace wp::services
