#pragma once
// One HTTP GET and, once it has finished, its outcome. Requests are made with Http::get and
// finish on the main loop (inside Http::poll), never on another thread.
#include <functional>
#include <memory>
#include <string>

namespace wp {

struct Picture;
class HttpBackend;
class Http;

class HttpRequest {
  public:
    using Callback = std::function<void(const HttpRequest&)>;

    explicit HttpRequest(std::string url) : url_(std::move(url)) {}

    const std::string& url() const { return url_; }
    bool done() const { return done_; }
    // Finished without a transport error and with a 2xx status.
    bool ok() const { return done_ && error_.empty(); }
    // Empty unless the request failed: no connection, a time-out, a refused address, a body
    // over the size cap, or a status of 400 and above ("HTTP 404").
    const std::string& error() const { return error_; }
    // The HTTP status; 0 when no answer came.
    long status() const { return status_; }
    // The body as received (kept for error statuses as well).
    const std::string& text() const { return body_; }
    // The body decoded as a picture (PNG); decoded on first use, nullptr when the body is
    // not a picture (after one log line).
    std::shared_ptr<Picture> picture() const;

    // Drops the completion callback and stops the transfer; done() stays false.
    void cancel();
    bool cancelled() const { return cancelled_; }

  private:
    friend class HttpBackend;
    friend class Http;

    void finish(long status, std::string body, std::string error);
    // Runs the completion callback once (Http::poll does, on the main loop).
    void notify();

    std::string url_;
    Callback callback_;
    bool done_ = false;
    bool cancelled_ = false;
    long status_ = 0;
    std::string body_;
    std::string error_;
    mutable bool decoded_ = false;
    mutable std::shared_ptr<Picture> picture_;
};

}  // namespace wp
