#pragma once
// Canned answers for unit tests of game code that downloads:
//
//   auto& net = FakeHttpBackend::install();
//   net.respond("https://example.test/ads.json", 200, R"({"ads":1})");
//   net.fail("https://example.test/icon.png", "Could not resolve host");
//   ... world.step(dt); Http::poll(); ...
//   Http::setBackend(nullptr);
//
// Answers are looked up when a request starts and given on the next poll (or held until
// release() for a test that needs a download in flight). An address with no answer fails
// like a refused connection. A redirect (`redirect(url, location)`) is followed as the
// curl backend follows one: only to an absolute address on the services' origin, at most
// CurlHttpBackend::kMaxRedirects times.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/net/HttpBackend.h"

namespace wp {

class FakeHttpBackend : public HttpBackend {
  public:
    // Makes a fake the backend of Http and returns it (owned by Http).
    static FakeHttpBackend& install();

    void respond(const std::string& url, long status, std::string body);
    void fail(const std::string& url, std::string error);
    // `url` answers 302 with `location`.
    void redirect(const std::string& url, std::string location);
    // Requests for `url` stay in flight until release(url).
    void hold(const std::string& url);
    void release(const std::string& url);

    // Every address asked for, in order.
    const std::vector<std::string>& requested() const { return requested_; }

    void start(std::shared_ptr<HttpRequest> request, const HttpLimits& limits) override;
    std::vector<std::shared_ptr<HttpRequest>> poll(int waitMs) override;
    std::size_t pending() const override { return ready_.size() + held_.size(); }

  private:
    struct Answer {
        long status = 0;
        std::string body;
        std::string error;
        std::string location;  // a redirect
    };
    Answer answerFor(const std::string& url) const;
    struct Started {
        std::shared_ptr<HttpRequest> request;
        Answer answer;
    };

    std::map<std::string, Answer> answers_;
    std::set<std::string> holding_;
    std::vector<Started> ready_;
    std::vector<Started> held_;
    std::vector<std::string> requested_;
};

}  // namespace wp
