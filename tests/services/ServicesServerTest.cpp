/*
 * Starts a real ServicesServer on the loopback address over a temporary folder and talks to it
 * with an httplib client, so statuses, headers and bodies are checked as a client receives them.
 * Faults are set on the running server and stay until they are replaced, set to None or cleared,
 * so the steps inside one test build on each other. Every fixture test has its own folder and
 * server, and nothing carries over between them.
 */
#include "services/ServicesServer.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <fstream>

#include "support/TempFolder.h"

using namespace wp::services;

namespace {

// A served folder of its own with a configuration, a picture and a file one level down.
class ServedFolder {
  public:
    // The served root lies one level below the temporary folder, with secret.txt beside it, so a
    // single ".." that got through would reach that file. Its text holds the word "outside", which
    // the escape test looks for in the replies.
    ServedFolder() : folder_("services"), root_(folder_.path()) {
        std::filesystem::create_directories(root_ / "root" / "ads");
        write("root/adconfig.json", R"({"update":"1"})");
        write("root/ads/advert.png", "\x89PNG not really");
        write("secret.txt", "outside the served folder");
    }
    std::string served() const { return (root_ / "root").string(); }

  private:
    void write(const std::string& rel, const std::string& text) {
        std::ofstream(root_ / rel, std::ios::binary) << text;
    }
    // Declared before root_, which is initialised from it; members are initialised in order of
    // declaration.
    wp::test::TempFolder folder_;
    std::filesystem::path root_;
};

class ServicesServerTest : public ::testing::Test {
  protected:
    ServicesServerTest() {
        ServerOptions o;
        o.root = folder_.served();
        o.slowMs = 300;
        o.oversizeBytes = 200'000;
        server_ = std::make_unique<ServicesServer>(o);
        // EXPECT and not ASSERT, because GoogleTest's fatal assertions cannot be used in a
        // constructor.
        std::string error;
        EXPECT_TRUE(server_->start(&error)) << error;
    }
    // Each call makes a new client and so a new connection, which the refusal test depends on. The
    // result is false when no response came at all; an error status such as 500 still counts as a
    // response. The read timeout of 5 s leaves ample room for the 300 ms slow answer.
    httplib::Result get(const std::string& path) {
        httplib::Client c("127.0.0.1", server_->port());
        c.set_connection_timeout(2, 0);
        c.set_read_timeout(5, 0);
        return c.Get(path.c_str());
    }

    // Declared before server_, so the server is destroyed first, while its folder still exists.
    ServedFolder folder_;
    std::unique_ptr<ServicesServer> server_;
};

}  // namespace

TEST_F(ServicesServerTest, ServesTheFolderAndNothingOutsideIt) {
    ASSERT_GT(server_->port(), 0);
    EXPECT_EQ(server_->baseUrl(), "http://127.0.0.1:" + std::to_string(server_->port()));
    auto r = get("/adconfig.json");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200);
    EXPECT_EQ(r->body, R"({"update":"1"})");
    EXPECT_EQ(r->get_header_value("Content-Type"), "application/json");
    auto pic = get("/ads/advert.png?max_ad_content_rating=G");
    ASSERT_TRUE(pic);
    EXPECT_EQ(pic->status, 200);
    EXPECT_EQ(pic->get_header_value("Content-Type"), "image/png");

    // Plain and percent-encoded ways up out of the root, "%2e%2e" being "..". The server must
    // still answer each one; which error status it picks is left open.
    for (const char* path :
         {"/missing.json", "/../secret.txt", "/ads/../../secret.txt", "/%2e%2e/secret.txt"}) {
        auto bad = get(path);
        ASSERT_TRUE(bad) << path;
        EXPECT_NE(bad->status, 200) << path;
        EXPECT_EQ(bad->body.find("outside"), std::string::npos) << path;
    }
}

TEST_F(ServicesServerTest, EachFaultOnItsPathsOnly) {
    // The prefix "/ads" covers the picture but not "/adconfig.json", so the two faults can stand
    // side by side.
    server_->setFault(Fault::Status500, "/ads");
    server_->setFault(Fault::Garbage, "/adconfig.json");
    auto broken = get("/ads/advert.png");
    ASSERT_TRUE(broken);
    EXPECT_EQ(broken->status, 500);
    auto garbage = get("/adconfig.json");
    ASSERT_TRUE(garbage);
    EXPECT_EQ(garbage->status, 200);
    EXPECT_NE(garbage->body, R"({"update":"1"})");
    EXPECT_FALSE(garbage->body.empty());

    // The longer prefix wins; clearing it uncovers the shorter one.
    server_->setFault(Fault::Oversized, "/ads/advert.png");
    auto big = get("/ads/advert.png");
    ASSERT_TRUE(big);
    EXPECT_EQ(big->status, 200);
    EXPECT_EQ(big->body.size(), 200'000u);
    // rfind with start position 0 can match only at the very beginning, so this is a prefix test.
    EXPECT_EQ(big->body.rfind("{\"pad\":\"", 0), 0u);
    server_->setFault(Fault::None, "/ads/advert.png");
    EXPECT_EQ(get("/ads/advert.png")->status, 500);

    server_->clearFaults();
    EXPECT_EQ(get("/ads/advert.png")->status, 200);
    EXPECT_EQ(get("/adconfig.json")->body, R"({"update":"1"})");
}

TEST_F(ServicesServerTest, AnUnsizedBodyComesInChunksAndARedirectPointsAtItself) {
    server_->setFault(Fault::Unsized, "/adconfig.json");
    auto big = get("/adconfig.json");
    ASSERT_TRUE(big);
    EXPECT_EQ(big->status, 200);
    // Without a length the client cannot tell the size beforehand and has to count while it reads;
    // the body still adds up to oversizeBytes.
    EXPECT_FALSE(big->has_header("Content-Length"));
    EXPECT_EQ(big->get_header_value("Transfer-Encoding"), "chunked");
    EXPECT_EQ(big->body.size(), 200'000u);

    server_->setFault(Fault::RedirectLoop, "/ads");
    // The httplib client does not follow redirects unless told to, so the 302 itself arrives. The
    // query is part of Location, which makes the target the same request again.
    auto loop = get("/ads/advert.png?max_ad_content_rating=G");
    ASSERT_TRUE(loop);
    EXPECT_EQ(loop->status, 302);
    EXPECT_EQ(loop->get_header_value("Location"), "/ads/advert.png?max_ad_content_rating=G");
    EXPECT_EQ(parseFault("unsized"), Fault::Unsized);
    EXPECT_EQ(parseFault("redirect"), Fault::RedirectLoop);
}

TEST_F(ServicesServerTest, SlowAnswersComeLate) {
    server_->setFault(Fault::Slow);
    const auto began = std::chrono::steady_clock::now();
    auto r = get("/adconfig.json");
    const auto took = std::chrono::steady_clock::now() - began;
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200);
    // The delay is set to 300 ms; 20 ms of slack allow for timer inaccuracy.
    EXPECT_GE(took, std::chrono::milliseconds(280));
}

TEST_F(ServicesServerTest, RefusingHoldsThePortAndTakesNoConnection) {
    const int port = server_->port();
    server_->setFault(Fault::Refuse);
    EXPECT_EQ(server_->port(), port);
    auto refused = get("/adconfig.json");
    EXPECT_FALSE(refused);
    // The failure must be in connecting, not a timeout while waiting for an answer.
    EXPECT_EQ(refused.error(), httplib::Error::Connection);

    server_->setFault(Fault::None);
    auto back = get("/adconfig.json");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->status, 200);
    // The same port has to come back, so a base URL handed out before the refusal still works.
    EXPECT_EQ(server_->port(), port);
}

TEST_F(ServicesServerTest, ControlLines) {
    struct Case {
        const char* line;
        const char* answer;
    };
    const Case cases[] = {
        {"fault 500 /adconfig.json", "ok fault 500 /adconfig.json"},
        {"fault garbage ads", "ok fault garbage /ads"},
        {"slow-ms 20", "ok slow-ms 20"},
        {"fault teapot", "error unknown fault \"teapot\""},
        {"slow-ms -3", "error slow-ms needs a number"},
        {"reboot", "error unknown command \"reboot\""},
    };
    // The lines run in order on one server, and the checks below read what they left behind: "ads"
    // without a slash was stored as "/ads", and the rejected lines changed neither fault.
    for (const Case& c : cases) EXPECT_EQ(server_->applyCommand(c.line), c.answer) << c.line;
    EXPECT_EQ(server_->faultFor("/adconfig.json"), Fault::Status500);
    EXPECT_EQ(server_->faultFor("/ads/advert.png"), Fault::Garbage);
    EXPECT_EQ(server_->faultFor("/netcheck.txt"), Fault::None);
    EXPECT_EQ(server_->applyCommand("clear"), "ok clear");
    EXPECT_EQ(server_->faultFor("/adconfig.json"), Fault::None);
}

// Uses no fixture, since the fixture expects its server to start. The constructor accepts the
// missing folder; start is what returns false and fills in the error text.
TEST(ServicesServerStart, AMissingFolderIsAnError) {
    ServerOptions o;
    o.root = "/nonexistent/wordpets/services";
    ServicesServer s(o);
    std::string error;
    EXPECT_FALSE(s.start(&error));
    EXPECT_NE(error.find("no folder"), std::string::npos);
}
