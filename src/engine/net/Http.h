#pragma once
// HTTP GET with completion on the main loop:
//
//   Http::get(url, [this](const HttpRequest& r) { if (r.ok()) use(r.text()); });
//
// or keep the returned request and look at done() from a routine. The host calls poll()
// once a frame; completions (and callbacks) happen only there. Only http and https
// addresses are fetched; anything else finishes with an error and one log line.
#include <memory>
#include <string>

#include "engine/net/HttpBackend.h"
#include "engine/net/HttpRequest.h"

namespace wp {

class Http {
  public:
    static std::shared_ptr<HttpRequest> get(std::string url, HttpRequest::Callback done = {});

    // Moves transfers on and runs the callbacks of the requests that finished. With
    // `waitMs`, waits that long at most for network activity while transfers are in flight
    // (the headless host does, so a loopback server answers within a few virtual frames).
    static void poll(int waitMs = 0);
    static std::size_t pending();

    static HttpLimits& limits();

    // Replaces the backend (nullptr: back to libcurl, made on first use). Requests still
    // running on the old backend are dropped without completion.
    static void setBackend(std::unique_ptr<HttpBackend> backend);
    static HttpBackend& backend();

    // Frees the backend and its connections (the host calls it at exit).
    static void shutdown();

    // True for the schemes Http fetches (http, https; any letter case).
    static bool isFetchable(const std::string& url);
};

}  // namespace wp
