#include "engine/net/web/FetchHttpBackend.h"

#include <cstdlib>
#include <string>

#include "engine/net/ServiceAddresses.h"

// The page's side, in fetch.js.
extern "C" {
void wp_fetch_start(int id, const char* url, double connectMs, double totalMs, double maxBytes);
int wp_fetch_done(int id);
int wp_fetch_status(int id);
int wp_fetch_body_size(int id);
void wp_fetch_copy_body(int id, char* out);
char* wp_fetch_error(int id);      // malloc'd text, or null
char* wp_fetch_final_url(int id);  // malloc'd text, or null
void wp_fetch_drop(int id);
}

namespace wp {

FetchHttpBackend::~FetchHttpBackend() {
    for (const auto& [id, t] : transfers_) wp_fetch_drop(id);
}

void FetchHttpBackend::start(std::shared_ptr<HttpRequest> request, const HttpLimits& limits) {
    const int id = nextId_++;
    wp_fetch_start(id, request->url().c_str(), double(limits.connectTimeoutMs),
                   double(limits.totalTimeoutMs), double(limits.maxBodyBytes));
    transfers_[id] = Transfer{std::move(request), limits.maxBodyBytes};
}

std::vector<std::shared_ptr<HttpRequest>> FetchHttpBackend::poll(int /*waitMs*/) {
    // The page's own event loop moves the transfers; a frame never waits for them.
    std::vector<std::shared_ptr<HttpRequest>> out;
    for (auto it = transfers_.begin(); it != transfers_.end();) {
        const int id = it->first;
        Transfer& t = it->second;
        if (t.request->cancelled()) {
            wp_fetch_drop(id);
            it = transfers_.erase(it);
            continue;
        }
        if (!wp_fetch_done(id)) {
            ++it;
            continue;
        }
        const long status = wp_fetch_status(id);
        std::string error;
        if (char* e = wp_fetch_error(id)) {
            error = e;
            std::free(e);
        }
        // The browser follows redirects itself; an answer from anywhere but the services'
        // origin is refused, as the native backend refuses to follow such a redirect.
        if (char* f = wp_fetch_final_url(id)) {
            const std::string final = f;
            std::free(f);
            if (error.empty() && !ServiceAddresses::onServicesOrigin(final))
                error = "a redirect to another host (" + final + ") is not followed";
        }
        std::string body;
        const int size = wp_fetch_body_size(id);
        if (error.empty() && size > 0 && std::size_t(size) <= t.maxBody) {
            body.resize(std::size_t(size));
            wp_fetch_copy_body(id, body.data());
        }
        if (error.empty() && status >= 400) error = "HTTP " + std::to_string(status);
        wp_fetch_drop(id);
        auto request = std::move(t.request);
        it = transfers_.erase(it);
        complete(*request, status, std::move(body), std::move(error));
        out.push_back(std::move(request));
    }
    return out;
}

}  // namespace wp
