#pragma once
// Http on libcurl's multi interface: transfers move on only when poll() is called from the
// frame loop, so no thread of ours ever touches game state. A redirect is followed (up to
// kMaxRedirects) only when it points within the services' origin; any other fails the
// request.
#include <map>
#include <memory>

#include "engine/net/HttpBackend.h"

namespace wp {

class CurlHttpBackend : public HttpBackend {
  public:
    static constexpr int kMaxRedirects = 5;

    CurlHttpBackend();
    ~CurlHttpBackend() override;
    CurlHttpBackend(const CurlHttpBackend&) = delete;
    CurlHttpBackend& operator=(const CurlHttpBackend&) = delete;

    void start(std::shared_ptr<HttpRequest> request, const HttpLimits& limits) override;
    std::vector<std::shared_ptr<HttpRequest>> poll(int waitMs) override;
    std::size_t pending() const override { return transfers_.size() + failed_.size(); }

    struct Transfer;  // one running GET (the body callback fills it)

  private:
    void startTransfer(std::unique_ptr<Transfer> t, const std::string& url);
    void finishTransfer(void* easy, int code, std::vector<std::shared_ptr<HttpRequest>>& out);
    void dropTransfer(void* easy);

    void* multi_ = nullptr;
    std::map<void*, std::unique_ptr<Transfer>> transfers_;
    std::vector<std::shared_ptr<HttpRequest>> failed_;  // could not start; finish next poll
};

}  // namespace wp
