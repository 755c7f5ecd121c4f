/*
 * Runs a ServicesServer over a temporary folder and checks it from outside, through HTTP requests,
 * raw sockets and its text commands. The fixture writes the folder, starts a server on it and asks
 * through an ordinary HTTP client; tests that need other options, or a start that fails, build
 * their own server. Faults are set on the running server by path prefix, so the same request can
 * be repeated before and after a change. Raw sockets cover half-sent requests, refused bodies and
 * closed connections. Folder and log storage are declared before the server that uses them, so
 * they outlive it.
 */
#include "services/ServicesServer.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <vector>

#include "support/TempFolder.h"

using namespace wp::services;

namespace {

// A served folder of its own with a configuration, a picture and a file one level down.
class ServedFolder {
  public:
    // The server gets the subfolder "root", and secret.txt lies beside it. Only a path or link
    // that climbs out of the served folder can reach that file, and its word "outside" in an
    // answer gives the escape away.
    ServedFolder() : folder_("services"), root_(folder_.path()) {
        std::filesystem::create_directories(root_ / "root" / "ads");
        write("root/adconfig.json", R"({"update":"1"})");
        // P is no hex digit, so the escape ends before it and the file starts with the byte 0x89
        // followed by PNG. No decodable picture is needed, since the tests look at status and
        // content type.
        write("root/ads/advert.png", "\x89PNG not really");
        write("secret.txt", "outside the served folder");
    }
    std::string served() const { return (root_ / "root").string(); }

  private:
    void write(const std::string& rel, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the text is on disk before a
        // server starts. An ofstream creates no folders, which is why the constructor makes
        // root/ads first.
        std::ofstream(root_ / rel, std::ios::binary) << text;
    }
    // Must stay above root_: members are initialised in declaration order, and root_ is built from
    // this folder's path.
    wp::test::TempFolder folder_;
    std::filesystem::path root_;
};

// GoogleTest builds a new fixture for each test, so faults, links and pipes made in one test do
// not reach the next.
class ServicesServerTest : public ::testing::Test {
  protected:
    ServicesServerTest() {
        ServerOptions o;
        o.root = folder_.served();
        // Long enough to measure, yet well below the 5 second read timeout in get().
        o.slowMs = 300;
        // The exact body length that the oversized and unsized answers are compared with.
        o.oversizeBytes = 200'000;
        server_ = std::make_unique<ServicesServer>(o);
        std::string error;
        // ASSERT_TRUE returns from the function it is in and does not compile in a constructor, so
        // a failed start is reported here and the test body still runs.
        EXPECT_TRUE(server_->start(&error)) << error;
    }
    // Opens a new connection for each request, so nothing depends on one the server has closed.
    // The client does not follow redirects by default, which lets a test see the 302 itself. A
    // failed exchange gives an empty Result, so callers check it before reading the status.
    httplib::Result get(const std::string& path) {
        httplib::Client c("127.0.0.1", server_->port());
        c.set_connection_timeout(2, 0);
        c.set_read_timeout(5, 0);
        return c.Get(path.c_str());
    }

    // Declared before server_ and therefore destroyed after it: the folder is still there while
    // the server shuts down.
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
    // The query is not part of the file name; the type must still come out as that of advert.png.
    auto pic = get("/ads/advert.png?max_ad_content_rating=G");
    ASSERT_TRUE(pic);
    EXPECT_EQ(pic->status, 200);
    EXPECT_EQ(pic->get_header_value("Content-Type"), "image/png");

    // The climbing paths differ in form: straight up, down into ads and then up twice, and with
    // the dots percent-encoded. Any status but 200 will do, as long as the secret's text is not in
    // the body.
    for (const char* path :
         {"/missing.json", "/../secret.txt", "/ads/../../secret.txt", "/%2e%2e/secret.txt"}) {
        auto bad = get(path);
        ASSERT_TRUE(bad) << path;
        EXPECT_NE(bad->status, 200) << path;
        EXPECT_EQ(bad->body.find("outside"), std::string::npos) << path;
    }
}

TEST_F(ServicesServerTest, EachFaultOnItsPathsOnly) {
    server_->setFault(Fault::Status500, "/ads");
    server_->setFault(Fault::Garbage, "/adconfig.json");
    auto broken = get("/ads/advert.png");
    ASSERT_TRUE(broken);
    EXPECT_EQ(broken->status, 500);
    auto garbage = get("/adconfig.json");
    ASSERT_TRUE(garbage);
    EXPECT_EQ(garbage->status, 200);
    // Garbage arrives with status 200 and a body that is neither empty nor the real file, so a
    // client cannot detect it by the status.
    EXPECT_NE(garbage->body, R"({"update":"1"})");
    EXPECT_FALSE(garbage->body.empty());

    // The longer prefix wins; clearing it uncovers the shorter one.
    server_->setFault(Fault::Oversized, "/ads/advert.png");
    auto big = get("/ads/advert.png");
    ASSERT_TRUE(big);
    EXPECT_EQ(big->status, 200);
    EXPECT_EQ(big->body.size(), 200'000u);
    // Searching backwards from position 0 can match only at the start, so this checks that the
    // body begins with the padding key.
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
    // A chunked answer announces no length, so a client learns the size only by reading; the HTTP
    // client joins the chunks back into 200,000 bytes.
    EXPECT_FALSE(big->has_header("Content-Length"));
    EXPECT_EQ(big->get_header_value("Transfer-Encoding"), "chunked");
    EXPECT_EQ(big->body.size(), 200'000u);

    server_->setFault(Fault::RedirectLoop, "/ads");
    auto loop = get("/ads/advert.png?max_ad_content_rating=G");
    ASSERT_TRUE(loop);
    EXPECT_EQ(loop->status, 302);
    // The target repeats the path and the query, so a client that followed it would send the same
    // request again.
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
    // The delay is set to 300 ms; the 20 ms of slack keeps small timing differences from failing
    // the test.
    EXPECT_GE(took, std::chrono::milliseconds(280));
}

TEST_F(ServicesServerTest, RefusingHoldsThePortAndTakesNoConnection) {
    const int port = server_->port();
    server_->setFault(Fault::Refuse);
    EXPECT_EQ(server_->port(), port);
    auto refused = get("/adconfig.json");
    EXPECT_FALSE(refused);
    // A Connection error means that connecting itself failed. A connection accepted and then
    // dropped would give a different error.
    EXPECT_EQ(refused.error(), httplib::Error::Connection);

    server_->setFault(Fault::None);
    auto back = get("/adconfig.json");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->status, 200);
    EXPECT_EQ(server_->port(), port);
}

TEST_F(ServicesServerTest, ControlLines) {
    struct Case {
        const char* line;
        const char* answer;
    };
    // The lines run in order on one server, so the accepted faults are still set when the table
    // ends. "ads" gains its leading slash in the answer, and the rejected lines leave the faults
    // checked below as they were.
    const Case cases[] = {
        {"fault 500 /adconfig.json", "ok fault 500 /adconfig.json"},
        {"fault garbage ads", "ok fault garbage /ads"},
        {"slow-ms 20", "ok slow-ms 20"},
        {"fault teapot", "error unknown fault \"teapot\""},
        {"slow-ms -3", "error slow-ms needs a number"},
        {"reboot", "error unknown command \"reboot\""},
    };
    for (const Case& c : cases) EXPECT_EQ(server_->applyCommand(c.line), c.answer) << c.line;
    EXPECT_EQ(server_->faultFor("/adconfig.json"), Fault::Status500);
    EXPECT_EQ(server_->faultFor("/ads/advert.png"), Fault::Garbage);
    EXPECT_EQ(server_->faultFor("/netcheck.txt"), Fault::None);
    EXPECT_EQ(server_->applyCommand("clear"), "ok clear");
    EXPECT_EQ(server_->faultFor("/adconfig.json"), Fault::None);
}

// A plain TEST, because the fixture would already have started a server on a folder that exists.
TEST(ServicesServerStart, AMissingFolderIsAnError) {
    ServerOptions o;
    o.root = "/nonexistent/wordpets/services";
    ServicesServer s(o);
    std::string error;
    EXPECT_FALSE(s.start(&error));
    EXPECT_NE(error.find("no folder"), std::string::npos);
}

namespace {

// A raw loopback connection to the server, for what a well-behaved client never does.
class RawClient {
  public:
    explicit RawClient(int port) {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(static_cast<uint16_t>(port));
        ::inet_pton(AF_INET, "127.0.0.1", &addr.sin_addr);
        connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0;
    }
    ~RawClient() {
        if (fd_ >= 0) ::close(fd_);
    }
    // A copy would hold the same descriptor and close it a second time.
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    bool connected() const { return connected_; }
    bool send(const std::string& bytes) {
        // MSG_NOSIGNAL makes a write to a closed connection return an error; otherwise SIGPIPE
        // could end the whole test program. A partial write counts as failure too.
        return ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) ==
               static_cast<ssize_t>(bytes.size());
    }
    // What the server sends until it closes the connection, or `ms` pass.
    std::string readAll(int ms) {
        std::string got;
        // The deadline is fixed once, so bytes that keep arriving do not extend it: with 50 ms
        // allowed and 30 gone, the next poll waits at most 20.
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        for (;;) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                until - std::chrono::steady_clock::now());
            if (left.count() <= 0) break;
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) break;
            char buf[4096];
            const ssize_t n = ::recv(fd_, buf, sizeof(buf), 0);
            // Zero is an orderly close and a negative value an error such as a reset; both count
            // as closed by the server. Running out of time leaves the flag unset.
            if (n <= 0) {
                closedByServer_ = true;
                break;
            }
            got.append(buf, static_cast<size_t>(n));
        }
        return got;
    }
    bool closedByServer() const { return closedByServer_; }

  private:
    int fd_ = -1;
    bool connected_ = false;
    bool closedByServer_ = false;
};

std::string statusLine(const std::string& answer) {
    // Without a line end, find gives npos and the whole answer is returned, so an empty answer
    // stays empty and fails the comparison.
    return answer.substr(0, answer.find("\r\n"));
}

}  // namespace

// Nothing a client sends is kept: a body is refused before it is read (a declared gigabyte
// costs nothing), and any method but GET and HEAD is not allowed.
TEST_F(ServicesServerTest, RequestsWithABodyAreRefusedUnread) {
    struct Case {
        std::string request;
        const char* status;
    };
    // Starts with a space so that a method can be put in front, and stops before the blank line so
    // that each case can add headers and end the head itself.
    const std::string head = " /adconfig.json HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    // At most 4096 bytes of the declared 1073741824 are sent, so a server waiting for the rest
    // would not answer within the 5 seconds allowed. A Content-Length of 0 counts as no body and
    // is served.
    const Case cases[] = {
        {"PUT" + head + "Content-Length: 1073741824\r\n\r\n" + std::string(4096, 'x'),
         "HTTP/1.1 405 Method Not Allowed"},
        {"POST" + head + "Content-Length: 5\r\n\r\nhello", "HTTP/1.1 405 Method Not Allowed"},
        {"DELETE" + head + "\r\n", "HTTP/1.1 405 Method Not Allowed"},
        {"GET" + head + "Content-Length: 1073741824\r\n\r\n" + std::string(4096, 'x'),
         "HTTP/1.1 413 Payload Too Large"},
        {"GET" + head + "Transfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n",
         "HTTP/1.1 413 Payload Too Large"},
        {"PUT" + head + "Content-Length: 1073741824\r\nExpect: 100-continue\r\n\r\n",
         "HTTP/1.1 413 Payload Too Large"},
        {"GET" + head + "Content-Length: 0\r\n\r\n", "HTTP/1.1 200 OK"},
        {"HEAD" + head + "\r\n", "HTTP/1.1 200 OK"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request.substr(0, 60));
        RawClient client(server_->port());
        ASSERT_TRUE(client.connected());
        ASSERT_TRUE(client.send(c.request));
        const std::string answer = client.readAll(5000);
        EXPECT_EQ(statusLine(answer), c.status);
        EXPECT_TRUE(client.closedByServer()) << "one request a connection";
    }
    EXPECT_EQ(get("/adconfig.json")->status, 200);
}

// Only regular files whose real path lies inside the folder: a link out of it is not found,
// nor is a folder or a pipe (which would block whoever opened it); a link inside is served.
TEST_F(ServicesServerTest, OnlyRegularFilesInsideTheFolderAreServed) {
    namespace fs = std::filesystem;
    const fs::path root = folder_.served();
    // A relative target is resolved from the folder holding the link, so this leads to the secret
    // beside "root".
    fs::create_symlink("../secret.txt", root / "escape.txt");
    fs::create_directory_symlink("..", root / "up");
    fs::create_symlink(fs::path(root).parent_path() / "secret.txt", root / "absolute.txt");
    fs::create_symlink("adconfig.json", root / "alias.json");
    ASSERT_EQ(::mkfifo((root / "pipe.json").c_str(), 0600), 0);
    for (const char* path : {"/escape.txt", "/up/secret.txt", "/absolute.txt", "/pipe.json", "/ads",
                             "/ads/", "/", "/up"}) {
        // A server stuck opening the pipe would run into the read timeout, giving an empty Result
        // that fails the next check.
        auto r = get(path);
        ASSERT_TRUE(r) << path;
        EXPECT_EQ(r->status, 404) << path;
        EXPECT_EQ(r->body.find("outside"), std::string::npos) << path;
    }
    auto alias = get("/alias.json");
    ASSERT_TRUE(alias);
    EXPECT_EQ(alias->status, 200);
    EXPECT_EQ(alias->body, R"({"update":"1"})");
}

// Connections that send nothing, or never finish their request, take no worker: with more
// of them open than the server has workers, a request is answered at once all the same.
TEST(ServicesServerClients, IdleAndSlowClientsHoldNoRequestUp) {
    ServedFolder folder;
    ServerOptions o;
    o.root = folder.served();
    o.headTimeoutMs = 120'000;  // they stay for the whole test
    ServicesServer server(o);
    ASSERT_TRUE(server.start());
    std::vector<std::unique_ptr<RawClient>> clients;
    // 16 silent connections plus 300 with an unfinished head. All stay open in the vector while
    // the requests below are made.
    for (int i = 0; i < 16 + 300; ++i) {
        clients.push_back(std::make_unique<RawClient>(server.port()));
        ASSERT_TRUE(clients.back()->connected());
        // The first 16 say nothing; the rest begin a request and never end it.
        if (i >= 16) {
            ASSERT_TRUE(clients.back()->send("GET /adconfig.json HTTP/1.1\r\nHost: a"));
        }
    }
    httplib::Client c("127.0.0.1", server.port());
    c.set_connection_timeout(2, 0);
    // Far shorter than the 120 second head timeout, so a request cannot pass by waiting until the
    // idle connections expire.
    c.set_read_timeout(3, 0);
    for (int i = 0; i < 3; ++i) {
        auto r = c.Get("/adconfig.json");
        ASSERT_TRUE(r) << "request " << i << ": " << httplib::to_string(r.error());
        EXPECT_EQ(r->status, 200);
    }
}

// A connection that has not sent its whole request head in time is answered 408 and closed,
// whether it sent nothing or trickles a byte at a time.
TEST(ServicesServerClients, AConnectionWithoutAWholeRequestInTimeIsClosed) {
    ServedFolder folder;
    ServerOptions o;
    o.root = folder.served();
    o.headTimeoutMs = 300;
    std::vector<std::string> logged;
    // The server may log from a thread of its own, so both the callback and the final checks take
    // this lock.
    std::mutex m;
    o.log = [&](const std::string& line) {
        std::lock_guard lock(m);
        logged.push_back(line);
    };
    ServicesServer server(o);
    ASSERT_TRUE(server.start());

    RawClient idle(server.port());
    ASSERT_TRUE(idle.connected());
    EXPECT_EQ(statusLine(idle.readAll(10'000)), "HTTP/1.1 408 Request Timeout");
    EXPECT_TRUE(idle.closedByServer());

    RawClient trickle(server.port());
    ASSERT_TRUE(trickle.connected());
    // The request is 250 bytes long. At up to 50 ms a byte it would take about 12 seconds, far
    // beyond the 300 ms limit, although the gaps between bytes stay short. A limit that restarted
    // with each byte would let it through.
    const std::string request =
        "GET /adconfig.json HTTP/1.1\r\nHost: 127.0.0.1\r\n" + std::string(200, 'X') + "\r\n\r\n";
    std::string answer;
    for (char ch : request) {
        if (!trickle.send(std::string(1, ch))) break;
        // Also serves as the pause between two bytes, and notices when the server answers and
        // closes.
        answer += trickle.readAll(50);
        if (trickle.closedByServer()) break;
    }
    EXPECT_TRUE(trickle.closedByServer()) << "the trickle was answered in full: " << answer;
    EXPECT_EQ(answer.find("200 OK"), std::string::npos);
    std::lock_guard lock(m);
    ASSERT_FALSE(logged.empty());
    EXPECT_NE(logged.front().find("no whole request"), std::string::npos) << logged.front();
}
