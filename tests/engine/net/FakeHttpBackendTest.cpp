/*
 * Exercises the canned network backend through the ordinary Http calls: install it, register what
 * each address answers, start requests with Http::get, and let Http::poll finish them. The
 * backend, the limits and the services base are shared by the whole process, so each test resets
 * those it changed before it ends.
 */
#include <gtest/gtest.h>

#include "engine/net/Http.h"
#include "engine/net/ServiceAddresses.h"
#include "engine/net/fake/FakeHttpBackend.h"

using namespace wp;

TEST(FakeHttpBackendTest, CannedAnswersArriveOnTheNextPoll) {
    auto& net = FakeHttpBackend::install();
    net.respond("https://pets.test/config.json", 200, R"({"ads":3})");
    net.respond("https://pets.test/gone", 404, "not here");
    net.fail("https://pets.test/icon.png", "Could not resolve host: pets.test");
    // A held address stays unanswered through polls until it is released.
    net.hold("https://pets.test/slow");

    auto ok = Http::get("https://pets.test/config.json");
    auto missing = Http::get("https://pets.test/gone");
    auto failed = Http::get("https://pets.test/icon.png");
    // An address with nothing registered finishes as a failure with a text, so a forgotten answer
    // does not leave the request waiting.
    auto unknown = Http::get("https://pets.test/unknown");
    auto slow = Http::get("https://pets.test/slow");
    EXPECT_FALSE(ok->done());

    Http::poll();
    EXPECT_TRUE(ok->ok());
    EXPECT_EQ(ok->text(), R"({"ads":3})");
    EXPECT_EQ(missing->status(), 404);
    EXPECT_EQ(missing->error(), "HTTP 404");
    EXPECT_EQ(failed->error(), "Could not resolve host: pets.test");
    EXPECT_FALSE(unknown->ok());
    EXPECT_FALSE(unknown->error().empty());
    EXPECT_FALSE(slow->done());
    // Four of the five requests finished in that one poll; only the held one is left.
    EXPECT_EQ(Http::pending(), 1u);

    net.release("https://pets.test/slow");
    Http::poll();
    EXPECT_TRUE(slow->done());
    // The record includes the requests that failed, not just those that got an answer.
    EXPECT_EQ(net.requested().size(), 5u);
    Http::setBackend(nullptr);
}

TEST(FakeHttpBackendTest, TheSizeCapHoldsForCannedBodiesToo) {
    auto& net = FakeHttpBackend::install();
    // This is a copy, while Http::limits() gives access to the live limits, so it can restore them
    // later.
    const auto saved = Http::limits();
    Http::limits().maxBodyBytes = 10;
    // Eleven bytes against a cap of ten is the smallest excess. The body is then dropped whole,
    // not cut to ten.
    net.respond("http://pets.test/big", 200, std::string(11, 'x'));
    auto r = Http::get("http://pets.test/big");
    Http::poll();
    EXPECT_FALSE(r->ok());
    EXPECT_TRUE(r->text().empty());
    Http::limits() = saved;
    Http::setBackend(nullptr);
}

TEST(FakeHttpBackendTest, RedirectsAreFollowedOnlyWithinTheServicesOrigin) {
    auto& net = FakeHttpBackend::install();
    // Redirect targets are compared with this base, so it has to be in place before the requests
    // run.
    ASSERT_TRUE(ServiceAddresses::setBase("http://pets.test/"));
    net.respond("http://pets.test/a.png", 200, "picture");
    net.redirect("http://pets.test/old.png", "http://pets.test/a.png");
    net.redirect("http://pets.test/moved.png", "http://elsewhere.test/a.png");
    // An address that redirects to itself must end in an error, or the poll would never return.
    net.redirect("http://pets.test/loop", "http://pets.test/loop");
    auto near = Http::get("http://pets.test/old.png");
    auto away = Http::get("http://pets.test/moved.png");
    auto loop = Http::get("http://pets.test/loop");
    Http::poll();
    EXPECT_TRUE(near->ok()) << near->error();
    EXPECT_EQ(near->text(), "picture");
    EXPECT_FALSE(away->ok());
    EXPECT_NE(away->error().find("another host"), std::string::npos) << away->error();
    EXPECT_FALSE(loop->ok());
    EXPECT_NE(loop->error().find("redirects"), std::string::npos) << loop->error();
    ServiceAddresses::setBase("");
    Http::setBackend(nullptr);
}
