// The real wordpets-services on a free loopback port, serving the built content.
#include <gtest/gtest.h>
#include <httplib.h>

#include <nlohmann/json.hpp>

#include "e2e/ServicesProcess.h"

using namespace wp::e2e;

// One client stays in use throughout, so the statuses that change between requests come from
// commands sent to the running process, not from a restart.
TEST(ServicesProcess, ServesTheBuiltServicesFilesAndTakesFaultsWhileRunning) {
    ServicesProcess services;
    ASSERT_TRUE(services.running());
    httplib::Client c("127.0.0.1", services.port());
    c.set_connection_timeout(2, 0);

    auto config = c.Get("/adconfig.json");
    ASSERT_TRUE(config);
    EXPECT_EQ(config->status, 200);
    // With exceptions turned off, a body that is not JSON gives a discarded value, so the
    // is_object() check fails and prints the body instead of a throw ending the test.
    const auto j = nlohmann::json::parse(config->body, nullptr, false);
    ASSERT_TRUE(j.is_object()) << config->body;
    EXPECT_TRUE(j.contains("update"));
    for (const char* path :
         {"/netcheck.txt", "/ads/first/interstitial.json", "/ads/second/interstitial.json",
          "/ads/second/video.json", "/ads/pictures/sticker-pets.png"}) {
        auto r = c.Get(path);
        ASSERT_TRUE(r) << path;
        EXPECT_EQ(r->status, 200) << path;
    }
    auto picture = c.Get("/ads/pictures/sticker-pets.png");
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->body.substr(1, 3), "PNG");

    EXPECT_EQ(services.command("fault 500 /adconfig.json"), "ok fault 500 /adconfig.json");
    // The fault holds for its own path only: the next request, for another file, still gets 200.
    EXPECT_EQ(c.Get("/adconfig.json")->status, 500);
    EXPECT_EQ(c.Get("/netcheck.txt")->status, 200);
    EXPECT_EQ(services.command("clear"), "ok clear");
    EXPECT_EQ(c.Get("/adconfig.json")->status, 200);
    EXPECT_TRUE(services.logShows("GET /adconfig.json -> 500")) << services.log();

    // Read before stop(), so the second client asks at the very port that was being served.
    const int port = services.port();
    services.stop();
    httplib::Client after("127.0.0.1", port);
    after.set_connection_timeout(1, 0);
    EXPECT_FALSE(after.Get("/adconfig.json"));
}
