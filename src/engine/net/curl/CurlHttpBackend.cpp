#include "engine/net/curl/CurlHttpBackend.h"

#include <curl/curl.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/net/ServiceAddresses.h"

namespace wp {

struct CurlHttpBackend::Transfer {
    std::shared_ptr<HttpRequest> request;
    HttpLimits limits;
    std::string body;
    std::size_t maxBody = 0;
    bool overCap = false;
    int redirects = 0;  // followed so far
    char errorText[CURL_ERROR_SIZE] = {};
};

namespace {

// One global init for the whole process, on first use, on the main thread.
void ensureGlobalInit() {
    static const bool ok = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (!ok) Log::write("Http: curl_global_init failed");
}

size_t onBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<CurlHttpBackend::Transfer*>(user);
    const size_t n = size * count;
    if (t->body.size() + n > t->maxBody) {
        t->overCap = true;
        return 0;  // curl stops the transfer with a write error
    }
    t->body.append(data, n);
    return n;
}

}  // namespace

CurlHttpBackend::CurlHttpBackend() {
    ensureGlobalInit();
    multi_ = curl_multi_init();
    if (!multi_) {
        Log::write("Http: curl_multi_init failed; downloads will fail");
        return;
    }
    // A few connections to one server at a time, as a browser keeps: a screen that asks for
    // dozens of pictures at once queues them on reused connections instead of opening one
    // each (a small server has only so many workers, a phone only so much radio).
    curl_multi_setopt(static_cast<CURLM*>(multi_), CURLMOPT_MAX_HOST_CONNECTIONS, 6L);
}

CurlHttpBackend::~CurlHttpBackend() {
    while (!transfers_.empty()) dropTransfer(transfers_.begin()->first);
    if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void CurlHttpBackend::start(std::shared_ptr<HttpRequest> request, const HttpLimits& limits) {
    auto t = std::make_unique<Transfer>();
    t->request = std::move(request);
    t->limits = limits;
    t->maxBody = limits.maxBodyBytes;
    const std::string url = t->request->url();
    startTransfer(std::move(t), url);
}

// One GET of `url` for the transfer's request: its first address, or where a redirect sent it.
void CurlHttpBackend::startTransfer(std::unique_ptr<Transfer> t, const std::string& url) {
    const HttpLimits& limits = t->limits;
    CURL* easy = multi_ ? curl_easy_init() : nullptr;
    if (!easy) {
        // Finishes on the next poll through the same path as any failure.
        Log::write("Http: could not start a transfer for " + url);
        failed_.push_back(std::move(t->request));
        return;
    }
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are followed here, one at a time, only within the services' origin.
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, limits.connectTimeoutMs);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, limits.totalTimeoutMs);
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBodyBytes));
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "WordPets/" WORDPETS_VERSION);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t->errorText);
    if (curl_multi_add_handle(static_cast<CURLM*>(multi_), easy) != CURLM_OK) {
        Log::write("Http: could not queue a transfer for " + url);
        curl_easy_cleanup(easy);
        failed_.push_back(std::move(t->request));
        return;
    }
    transfers_[easy] = std::move(t);
}

std::vector<std::shared_ptr<HttpRequest>> CurlHttpBackend::poll(int waitMs) {
    std::vector<std::shared_ptr<HttpRequest>> out;
    for (auto& r : failed_) {
        complete(*r, 0, {}, "could not start the transfer");
        out.push_back(std::move(r));
    }
    failed_.clear();
    if (!multi_) return out;

    // Cancelled requests stop here rather than inside cancel(), which may run anywhere.
    for (auto it = transfers_.begin(); it != transfers_.end();) {
        void* easy = it->first;
        ++it;
        if (transfers_[easy]->request->cancelled()) dropTransfer(easy);
    }
    if (transfers_.empty()) return out;

    auto* multi = static_cast<CURLM*>(multi_);
    int running = 0;
    curl_multi_perform(multi, &running);
    if (waitMs > 0 && running > 0) {
        // Returns as soon as a socket is ready, so a quick server costs less than the wait.
        curl_multi_poll(multi, nullptr, 0, waitMs, nullptr);
        curl_multi_perform(multi, &running);
    }
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
        if (msg->msg == CURLMSG_DONE) finishTransfer(msg->easy_handle, msg->data.result, out);
    }
    return out;
}

void CurlHttpBackend::finishTransfer(void* easy, int code,
                                     std::vector<std::shared_ptr<HttpRequest>>& out) {
    auto it = transfers_.find(easy);
    if (it == transfers_.end()) return;
    Transfer& t = *it->second;
    long status = 0;
    curl_easy_getinfo(static_cast<CURL*>(easy), CURLINFO_RESPONSE_CODE, &status);

    std::string error;
    const auto result = static_cast<CURLcode>(code);
    char* location = nullptr;
    if (result == CURLE_OK && status >= 300 && status < 400)
        curl_easy_getinfo(static_cast<CURL*>(easy), CURLINFO_REDIRECT_URL, &location);
    if (location) {
        const std::string target = location;
        if (!ServiceAddresses::onServicesOrigin(target)) {
            error = "a redirect to another host (" + target + ") is not followed";
            Log::write("Http: " + t.request->url() + ": " + error);
        } else if (t.redirects >= kMaxRedirects) {
            error = "more than " + std::to_string(kMaxRedirects) + " redirects";
        } else {
            auto next = std::move(it->second);
            dropTransfer(easy);
            next->body.clear();
            next->overCap = false;
            next->errorText[0] = '\0';
            ++next->redirects;
            startTransfer(std::move(next), target);
            return;
        }
        t.body.clear();
    } else if (t.overCap || result == CURLE_FILESIZE_EXCEEDED) {
        error = "body larger than " + std::to_string(t.maxBody) + " bytes";
        t.body.clear();
    } else if (result != CURLE_OK) {
        error = t.errorText[0] ? t.errorText : curl_easy_strerror(result);
    } else if (status >= 400) {
        error = "HTTP " + std::to_string(status);
    }
    auto request = std::move(t.request);
    complete(*request, status, std::move(t.body), std::move(error));
    dropTransfer(easy);
    out.push_back(std::move(request));
}

void CurlHttpBackend::dropTransfer(void* easy) {
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), static_cast<CURL*>(easy));
    curl_easy_cleanup(static_cast<CURL*>(easy));
    transfers_.erase(easy);
}

}  // namespace wp
