#pragma once
// Http on the browser's fetch: the page runs the transfers, and poll() (from the frame loop)
// picks up the ones that finished. The limits are the native ones: the connection time-out
// (no answer headers by then), the total time-out and the body size cap, which stops the
// download as soon as it is passed. The browser follows redirects by itself (up to its own
// limit); an answer that came from outside the services' origin is refused.
#include <map>
#include <memory>

#include "engine/net/HttpBackend.h"

namespace wp {

class FetchHttpBackend : public HttpBackend {
  public:
    FetchHttpBackend() = default;
    ~FetchHttpBackend() override;
    FetchHttpBackend(const FetchHttpBackend&) = delete;
    FetchHttpBackend& operator=(const FetchHttpBackend&) = delete;

    void start(std::shared_ptr<HttpRequest> request, const HttpLimits& limits) override;
    std::vector<std::shared_ptr<HttpRequest>> poll(int waitMs) override;
    std::size_t pending() const override { return transfers_.size(); }

  private:
    struct Transfer {
        std::shared_ptr<HttpRequest> request;
        std::size_t maxBody = 0;
    };
    int nextId_ = 1;
    std::map<int, Transfer> transfers_;  // by the page's transfer number
};

}  // namespace wp
