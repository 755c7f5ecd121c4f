/*
 * Sends real requests to an HTTP server on the loopback interface and checks what comes back.
 * Http::get only starts a request; its result and callback arrive through Http::poll on the test's
 * own thread, so the tests poll until done instead of sleeping. The HttpTest fixture gives each
 * test a fresh server, and afterwards restores the shared limits and shuts Http down while that
 * server is still running. The redirect test adds a second server to tell one origin from another.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <SDL.h>

#include <atomic>
#include <cctype>
#include <chrono>
#include <thread>

#include "engine/content/Picture.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/net/Http.h"
#include "engine/net/ServiceAddresses.h"
#include "engine/platform/PictureCodec.h"

using namespace wp;

namespace {

// A 3x2 PNG.
std::string makePng() {
    Picture p;
    p.surface = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_RGBA32);
    p.width = 3;
    p.height = 2;
    SDL_FillRect(p.surface, nullptr, SDL_MapRGBA(p.surface->format, 200, 10, 10, 255));
    // A failed encoding becomes an empty string here, so it would show up only in the test that
    // decodes the picture.
    return PictureCodec::encodePng(p).value_or("");
}

// A loopback server on an ephemeral port, serving in its own thread.
class LoopbackServer {
  public:
    // The picture and all handlers are set up before the serving thread starts, because the
    // handlers read png_ without a lock.
    LoopbackServer() {
        png_ = makePng();
        svr_.Get("/text", [this](const httplib::Request&, httplib::Response& res) {
            // Handlers run on the server's threads while tests read the count from theirs, hence
            // the atomic.
            ++textHits_;
            res.set_content("hello pets", "text/plain");
        });
        // A redirect to the address given as "where".
        svr_.Get("/to", [](const httplib::Request& req, httplib::Response& res) {
            // The parameter arrives already percent-decoded, so callers must encode the address
            // they put in "where".
            res.set_redirect(req.get_param_value("where"));
        });
        svr_.Get("/loop", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("/loop");
        });
        svr_.Get("/picture.png", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(png_, "image/png");
        });
        svr_.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(5000, 'x'), "text/plain");
        });
        // No length up front: the cap must hold while the body streams in.
        svr_.Get("/big-chunked", [](const httplib::Request&, httplib::Response& res) {
            // Five pieces of 1000 bytes make the same 5000 as "/big", but the client cannot know
            // the total before it has read them.
            res.set_chunked_content_provider("text/plain", [](size_t, httplib::DataSink& sink) {
                const std::string piece(1000, 'y');
                for (int i = 0; i < 5; ++i) sink.write(piece.data(), piece.size());
                sink.done();
                return true;
            });
        });
        svr_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            // At most 100 naps of 20 ms, about two seconds, which is well past the 200 ms limit
            // the failure test sets. Checking stopping_ between naps lets the destructor finish
            // early.
            for (int i = 0; i < 100 && !stopping_; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            res.set_content("late", "text/plain");
        });
        // Binding here, before the thread starts, makes the port known to url() as soon as the
        // constructor returns, and a port picked by the system avoids clashes between runs.
        port_ = svr_.bind_to_any_port("127.0.0.1");
        // The wait after this keeps a request, or the destructor's stop, from coming before the
        // server is listening.
        thread_ = std::thread([this] { svr_.listen_after_bind(); });
        while (!svr_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LoopbackServer() {
        // The flag goes first so that a "/slow" handler gives up, then stop ends the listening
        // loop, and only then can join return. Destroying the thread without joining it would end
        // the program.
        stopping_ = true;
        svr_.stop();
        thread_.join();
    }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    const std::string& png() const { return png_; }
    int textHits() const { return textHits_; }

  private:
    httplib::Server svr_;
    std::thread thread_;
    std::atomic<bool> stopping_{false};
    std::string png_;
    std::atomic<int> textHits_{0};
    int port_ = 0;
};

// Encodes everything except letters and digits, so that a whole address fits in one query value:
// "/text" becomes "%2Ftext".
std::string percentEncoded(const std::string& s) {
    std::string out;
    // The unsigned type matters: std::isalnum is undefined for negative values, and a negative
    // byte would also index outside the hex digits.
    for (unsigned char c : s) {
        if (std::isalnum(c)) {
            out.push_back(static_cast<char>(c));
        } else {
            static const char* hex = "0123456789ABCDEF";
            // High half first, then low: '/' is 0x2F, which gives '2' and 'F'.
            out += {'%', hex[c >> 4], hex[c & 15]};
        }
    }
    return out;
}

// Polls the way the headless frame loop does (waiting a moment for the network) until the request
// is done (or a generous deadline, so a broken build fails instead of hanging).
void pollUntilDone(const HttpRequest& r) {
    // Running into the deadline is not reported here, so callers must check done() or ok()
    // afterwards. A steady clock keeps changes of the system time out of it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!r.done() && std::chrono::steady_clock::now() < deadline) Http::poll(2);
}

class HttpTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Http::setBackend(nullptr);
        // The limits are shared by all requests, so this copy is what lets a test lower them
        // freely.
        saved_ = Http::limits();
    }
    void TearDown() override {
        Http::limits() = saved_;
        // The fixture's members are destroyed after TearDown, so requests still under way are
        // dropped while their server exists.
        Http::shutdown();
    }
    LoopbackServer server_;
    HttpLimits saved_;
};

}  // namespace

TEST_F(HttpTest, TextBodyArrivesThroughTheCallbackOnPollOnly) {
    int calls = 0;
    std::string seen;
    // The callback writes to locals of the test, so the request has to finish or be shut down
    // before they go out of scope.
    auto r = Http::get(server_.url("/text"), [&](const HttpRequest& done) {
        ++calls;
        seen = done.text();
    });
    EXPECT_EQ(calls, 0) << "completion must wait for the frame loop";
    pollUntilDone(*r);
    EXPECT_TRUE(r->ok()) << r->error();
    EXPECT_EQ(r->status(), 200);
    EXPECT_EQ(seen, "hello pets");
    // One more poll after completion shows that the callback is not run a second time.
    Http::poll();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Http::pending(), 0u);
}

TEST_F(HttpTest, PictureBodyDecodesWithItsOwnSize) {
    auto r = Http::get(server_.url("/picture.png"));
    pollUntilDone(*r);
    ASSERT_TRUE(r->ok()) << r->error();
    // The text is the raw body, byte for byte, even when it holds binary data.
    EXPECT_EQ(r->text(), server_.png());
    auto pic = r->picture();
    ASSERT_TRUE(pic);
    EXPECT_EQ(pic->width, 3);
    EXPECT_EQ(pic->height, 2);
    EXPECT_FALSE(pic->empty());
    // Comparing pointers proves that the second call hands back the picture already decoded.
    EXPECT_EQ(r->picture(), pic) << "decoded once";

    // A body that is not a picture gives no picture and says so.
    auto t = Http::get(server_.url("/text"));
    pollUntilDone(*t);
    // The capture has to exist before picture() is called, since that is when the body is decoded
    // and the message logged.
    LogCapture log;
    EXPECT_EQ(t->picture(), nullptr);
    EXPECT_TRUE(log.contains("not a picture"));
}

TEST_F(HttpTest, FailuresFinishWithErrorText) {
    // Both limits are set before any request starts: 1000 bytes is below the 5000 of the big
    // bodies, and 200 ms is below the two seconds of "/slow".
    Http::limits().maxBodyBytes = 1000;
    Http::limits().totalTimeoutMs = 200;

    // A port nobody listens on: bound by a server that is then gone.
    std::string refusedUrl;
    {
        // Letting the system choose the port and then dropping the server leaves an address that
        // was free a moment ago, so connecting to it should fail at once.
        httplib::Server gone;
        const int port = gone.bind_to_any_port("127.0.0.1");
        refusedUrl = "http://127.0.0.1:" + std::to_string(port) + "/";
    }

    struct Case {
        std::string url;
        long status;
        std::string errorFragment;
    };
    // A status of 0 skips the status check below. The oversized bodies keep status 200 although
    // they fail, because the server had already answered before the cap was passed.
    const Case cases[] = {
        {server_.url("/missing"), 404, "HTTP 404"},
        {refusedUrl, 0, ""},
        {server_.url("/slow"), 0, ""},
        {server_.url("/big"), 200, "body larger than 1000 bytes"},
        {server_.url("/big-chunked"), 200, "body larger than 1000 bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        bool called = false;
        auto r = Http::get(c.url, [&](const HttpRequest&) { called = true; });
        pollUntilDone(*r);
        EXPECT_TRUE(r->done());
        EXPECT_FALSE(r->ok());
        EXPECT_TRUE(called);
        EXPECT_FALSE(r->error().empty());
        EXPECT_NE(r->error().find(c.errorFragment), std::string::npos) << r->error();
        if (c.status) {
            EXPECT_EQ(r->status(), c.status);
        }
        // A body over the cap is thrown away whole, so no caller can mistake its first 1000 bytes
        // for the full text.
        if (c.errorFragment.starts_with("body")) {
            EXPECT_TRUE(r->text().empty());
        }
    }
}

TEST_F(HttpTest, OnlyHttpAndHttpsAreFetched) {
    // Besides foreign schemes, the list has an address without a scheme, one with a single slash
    // and one without a host.
    const char* refused[] = {
        "ftp://127.0.0.1/file", "file:///etc/passwd", "gopher://x/", "javascript:alert(1)", "",
        "127.0.0.1/text",       "http:/nohost",       "https://"};
    for (const char* url : refused) {
        SCOPED_TRACE(url);
        LogCapture log;
        bool called = false;
        auto r = Http::get(url, [&](const HttpRequest&) { called = true; });
        // A refusal takes the same path as a real answer, so a caller's callback never runs inside
        // get().
        EXPECT_FALSE(r->done()) << "finishes on the next poll like any request";
        EXPECT_FALSE(called);
        Http::poll();
        EXPECT_TRUE(r->done());
        EXPECT_TRUE(called);
        EXPECT_FALSE(r->error().empty());
        EXPECT_TRUE(log.contains("refused"));
    }
    // The scheme is matched in any letter case, and the next line shows that no path is needed.
    EXPECT_TRUE(Http::isFetchable("HTTPS://example.test/a"));
    EXPECT_TRUE(Http::isFetchable("http://example.test"));
}

TEST_F(HttpTest, EveryRequestIsTracedAndCancelledOnesStaySilent) {
    std::vector<nlohmann::json> events;
    // The recorder must be in place before the requests start, and is removed below because it
    // refers to the local list.
    Trace::setRecorder([&](nlohmann::json e) { events.push_back(std::move(e)); });
    bool called = false;
    auto r = Http::get(server_.url("/slow"), [&](const HttpRequest&) { called = true; });
    auto refused = Http::get("ftp://example.test/");
    // "/slow" cannot have answered yet, so this cancels a request in flight. Such a request leaves
    // the pending count but never becomes done, so waiting for it with pollUntilDone would use up
    // the full deadline.
    r->cancel();
    for (int i = 0; i < 5; ++i) Http::poll();
    Trace::setRecorder(nullptr);

    // Refused and cancelled requests are both traced, one event each, in the order of the get()
    // calls.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]["kind"], "http");
    EXPECT_EQ(events[0]["url"], server_.url("/slow"));
    EXPECT_EQ(events[1]["url"], "ftp://example.test/");
    EXPECT_FALSE(called);
    EXPECT_FALSE(r->done());
    EXPECT_EQ(Http::pending(), 0u);
}

// A redirect is followed only to the services' origin (scheme, host and port of the base):
// another port or another name for the same machine is another origin, and is never asked.
TEST_F(HttpTest, RedirectsAreFollowedOnlyWithinTheServicesOrigin) {
    LoopbackServer other;
    ASSERT_TRUE(ServiceAddresses::setBase(server_.url("/")));
    // What is left after the prefix is the bare port, needed to build addresses that differ from
    // the base in scheme or host name alone.
    const std::string port = server_.url("").substr(std::string("http://127.0.0.1:").size());
    struct Case {
        std::string where;
        const char* error;  // part of the error; "" when it is followed
    };
    // The fourth row takes two hops. Its "%2F" is encoded again below as "%252F"; the first
    // redirect decodes that to "%2F" and the second to "/", which ends at "/text". The refused
    // rows each change one part of the origin: port, host name or scheme.
    const Case cases[] = {
        {"/text", ""},
        {server_.url("/text"), ""},
        {"HTTP://127.0.0.1:" + port + "/text", ""},
        {server_.url("/to?where=%2Ftext"), ""},
        {other.url("/text"), "another host"},
        {"http://localhost:" + port + "/text", "another host"},
        {"https://127.0.0.1:" + port + "/text", "another host"},
        {"ftp://127.0.0.1:" + port + "/text", "another host"},
        {"/loop", "redirects"},  // round and round on the same server
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        auto r = Http::get(server_.url("/to?where=") + percentEncoded(c.where));
        pollUntilDone(*r);
        // Stops here if the deadline passed, since the error text of an unfinished request would
        // say nothing about redirects.
        ASSERT_TRUE(r->done());
        if (!*c.error) {
            EXPECT_TRUE(r->ok()) << r->error();
            EXPECT_EQ(r->text(), "hello pets");
        } else {
            EXPECT_FALSE(r->ok());
            EXPECT_NE(r->error().find(c.error), std::string::npos) << r->error();
            EXPECT_TRUE(r->text().empty());
        }
    }
    // The error text alone would not prove this: the count shows that the refused redirect never
    // reached the other server.
    EXPECT_EQ(other.textHits(), 0);

    // With the other server as the services, a redirect to it is followed.
    ASSERT_TRUE(ServiceAddresses::setBase(other.url("/")));
    // The request still starts at the first server, which is no longer the services' origin, so
    // the rule judges where a redirect leads and not where the request began.
    auto r = Http::get(server_.url("/to?where=") + percentEncoded(other.url("/text")));
    pollUntilDone(*r);
    EXPECT_TRUE(r->ok()) << r->error();
    EXPECT_EQ(other.textHits(), 1);
    ServiceAddresses::setBase("");
    Http::shutdown();  // lets go of the kept connection before the other server stops
}
