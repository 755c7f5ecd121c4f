/*
 * An in-memory HttpBackend that answers from a table keyed by the exact address. start() settles
 * the answer at once and queues the request as ready, or as held when its address is on hold.
 * poll() completes what is ready, and release() moves held requests across. Since the answer is
 * fixed at the start, later changes to the table do not reach requests already started.
 */
#include "engine/net/fake/FakeHttpBackend.h"

#include <algorithm>

#include "engine/net/Http.h"
#include "engine/net/ServiceAddresses.h"
#include "engine/net/curl/CurlHttpBackend.h"

namespace wp {

FakeHttpBackend& FakeHttpBackend::install() {
    auto fake = std::make_unique<FakeHttpBackend>();
    // Moving the unique_ptr does not move the object, so the reference stays valid until Http's
    // backend is replaced or shut down.
    FakeHttpBackend& ref = *fake;
    Http::setBackend(std::move(fake));
    return ref;
}

void FakeHttpBackend::respond(const std::string& url, long status, std::string body) {
    Answer a{status, std::move(body), {}};
    // The body is kept beside the error, so an error status still has its text.
    if (status >= 400) a.error = "HTTP " + std::to_string(status);
    answers_[url] = std::move(a);
}

void FakeHttpBackend::fail(const std::string& url, std::string error) {
    answers_[url] = Answer{0, {}, std::move(error)};
}

void FakeHttpBackend::redirect(const std::string& url, std::string location) {
    Answer a;
    a.status = 302;
    a.location = std::move(location);
    answers_[url] = std::move(a);
}

FakeHttpBackend::Answer FakeHttpBackend::answerFor(const std::string& url) const {
    std::string at = url;
    for (int hops = 0;; ++hops) {
        auto it = answers_.find(at);
        if (it == answers_.end())
            return Answer{0, {}, "Failed to connect (no canned answer for " + at + ")", {}};
        const Answer& a = it->second;
        if (a.location.empty()) return a;
        if (!ServiceAddresses::onServicesOrigin(a.location))
            return Answer{a.status,
                          {},
                          "a redirect to another host (" + a.location + ") is not followed",
                          {}};
        // hops counts the redirects already followed: with a limit of 5, the sixth is refused.
        // This also ends a loop of addresses that point at each other.
        if (hops >= CurlHttpBackend::kMaxRedirects)
            return Answer{
                a.status,
                {},
                "more than " + std::to_string(CurlHttpBackend::kMaxRedirects) + " redirects",
                {}};
        at = a.location;
    }
}

void FakeHttpBackend::hold(const std::string& url) {
    holding_.insert(url);
}

void FakeHttpBackend::release(const std::string& url) {
    holding_.erase(url);
    // The stable partition keeps the start order in both groups: with A, B, A held, releasing A
    // leaves B held and queues both As in turn. They finish on the next poll, not here.
    auto it = std::stable_partition(held_.begin(), held_.end(),
                                    [&](const Started& s) { return s.request->url() != url; });
    std::move(it, held_.end(), std::back_inserter(ready_));
    held_.erase(it, held_.end());
}

void FakeHttpBackend::start(std::shared_ptr<HttpRequest> request, const HttpLimits& limits) {
    requested_.push_back(request->url());
    Answer answer = answerFor(request->url());
    Started s{std::move(request), std::move(answer)};
    // The cap is tested on the final answer, after any redirects; its status is kept while the
    // body is dropped.
    if (s.answer.body.size() > limits.maxBodyBytes) {
        s.answer.body.clear();
        s.answer.error = "body larger than " + std::to_string(limits.maxBodyBytes) + " bytes";
    }
    if (holding_.count(s.request->url()))
        held_.push_back(std::move(s));
    else
        ready_.push_back(std::move(s));
}

std::vector<std::shared_ptr<HttpRequest>> FakeHttpBackend::poll(int) {
    std::vector<Started> now = std::move(ready_);
    ready_.clear();
    // A cancelled request on hold is let go here without waiting for release(). Cancelled ready
    // ones are skipped below, so neither kind is completed or returned.
    std::erase_if(held_, [](const Started& s) { return s.request->cancelled(); });
    std::vector<std::shared_ptr<HttpRequest>> out;
    for (auto& s : now) {
        if (s.request->cancelled()) continue;
        complete(*s.request, s.answer.status, std::move(s.answer.body), std::move(s.answer.error));
        out.push_back(std::move(s.request));
    }
    return out;
}

}  // namespace wp
