#pragma once
// Where Http sends its requests: libcurl in the game (the browser's fetch in the browser
// build), canned answers in unit tests.
#include <memory>
#include <string>
#include <vector>

#include "engine/net/HttpRequest.h"

namespace wp {

struct HttpLimits {
    long connectTimeoutMs = 10'000;
    long totalTimeoutMs = 30'000;
    std::size_t maxBodyBytes = 8u << 20;  // 8 MiB: a description file or a picture, no more
};

class HttpBackend {
  public:
    virtual ~HttpBackend() = default;

    // Begins a transfer. The request's address has already been checked (http or https).
    virtual void start(std::shared_ptr<HttpRequest> request, const HttpLimits& limits) = 0;
    // Moves transfers on, waiting up to `waitMs` for network activity when transfers are in
    // flight (0: not at all); returns the requests that finished (each one already finished
    // through complete()).
    virtual std::vector<std::shared_ptr<HttpRequest>> poll(int waitMs) = 0;
    // Requests started and not yet finished or cancelled.
    virtual std::size_t pending() const = 0;

  protected:
    static void complete(HttpRequest& r, long status, std::string body, std::string error) {
        r.finish(status, std::move(body), std::move(error));
    }
};

}  // namespace wp
