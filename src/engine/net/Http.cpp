/*
 * Passes GET requests to the current backend, made on first use unless one was set, and runs their
 * callbacks from poll(). get() checks the address first: a refused request is parked with its
 * error already set, and any other goes straight to the backend. poll() gathers both kinds into
 * one list and only then notifies. The backend, the limits and the parked refusals share one
 * function-local static.
 */
#include "engine/net/Http.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#ifdef __EMSCRIPTEN__
#include "engine/net/web/FetchHttpBackend.h"
#else
#include "engine/net/curl/CurlHttpBackend.h"
#endif

namespace wp {

namespace {

struct State {
    std::unique_ptr<HttpBackend> backend;
    HttpLimits limits;
    // Refused requests finish on the next poll, like every other request, so a caller
    // never sees its callback run inside get().
    std::vector<std::shared_ptr<HttpRequest>> refused;
};

State& state() {
    static State s;
    return s;
}

// Gives the lower-cased text before the first colon, or an empty string unless it starts with a
// letter and holds only letters, digits, '+', '-' and '.'.
std::string schemeOf(const std::string& url) {
    const auto colon = url.find(':');
    if (colon == std::string::npos || colon == 0) return {};
    std::string s = url.substr(0, colon);
    if (!std::isalpha(static_cast<unsigned char>(s[0]))) return {};
    for (char& c : s) {
        const auto u = static_cast<unsigned char>(c);
        if (!std::isalnum(u) && c != '+' && c != '-' && c != '.') return {};
        c = static_cast<char>(std::tolower(u));
    }
    return s;
}

}  // namespace

bool Http::isFetchable(const std::string& url) {
    const std::string s = schemeOf(url);
    if (s != "http" && s != "https") return false;
    return url.compare(s.size(), 3, "://") == 0 && url.size() > s.size() + 3;
}

std::shared_ptr<HttpRequest> Http::get(std::string url, HttpRequest::Callback done) {
    auto r = std::make_shared<HttpRequest>(std::move(url));
    r->callback_ = std::move(done);
    Trace::emit({{"kind", "http"}, {"url", r->url()}});
    if (!isFetchable(r->url())) {
        Log::write("Http: refused " + r->url() + " (only http and https addresses are fetched)");
        r->error_ = "refused address: only http and https are fetched";
        state().refused.push_back(r);  // done on the next poll
        return r;
    }
    backend().start(r, state().limits);
    return r;
}

void Http::poll(int waitMs) {
    auto& s = state();
    std::vector<std::shared_ptr<HttpRequest>> finished = std::move(s.refused);
    s.refused.clear();
    // A cancelled refusal stays not done, and notify() skips it below.
    for (auto& r : finished) r->done_ = !r->cancelled();
    if (s.backend) {
        // With refusals ready to report, the backend is told not to wait.
        auto more = s.backend->poll(finished.empty() ? waitMs : 0);
        finished.insert(finished.end(), more.begin(), more.end());
    }
    // `finished` keeps each request alive while its callback runs; a callback may start
    // new requests, which finish on a later poll.
    for (const auto& r : finished) r->notify();
}

std::size_t Http::pending() {
    auto& s = state();
    return s.refused.size() + (s.backend ? s.backend->pending() : 0);
}

HttpLimits& Http::limits() {
    return state().limits;
}

void Http::setBackend(std::unique_ptr<HttpBackend> backend) {
    auto& s = state();
    // Refusals still parked go with the old backend, so their callbacks never run.
    s.refused.clear();
    s.backend = std::move(backend);
}

HttpBackend& Http::backend() {
    auto& s = state();
#ifdef __EMSCRIPTEN__
    if (!s.backend) s.backend = std::make_unique<FetchHttpBackend>();
#else
    if (!s.backend) s.backend = std::make_unique<CurlHttpBackend>();
#endif
    return *s.backend;
}

void Http::shutdown() {
    setBackend(nullptr);
}

}  // namespace wp
