/*
 * Answers requests for a folder over cpp-httplib and fails on demand, so that a client's error
 * handling can be tried. At any time between start() and stop() the port is either served by a
 * GuardedHttpServer with its own listening thread or held by a bare socket, and setFault()
 * switches between the two. For each request the pre-routing handler checks method and body, looks
 * up the fault for the path, and either answers itself or lets the file route do so. mutex_ guards
 * faults, flags and adjustable sizes, which workers read; server_, thread_ and started_ are
 * outside it, so one thread must make the controlling calls.
 */
#include "services/ServicesServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <httplib.h>
#include <chrono>
#include <filesystem>
#include <map>
#include <sstream>
#include <vector>

#include "services/GuardedHttpServer.h"

namespace wp::services {

namespace {

// Gives each prefix one spelling, so setting and clearing a fault hit the same key of faults_: ""
// and "/" become "/", "a.json" becomes "/a.json". The leading slash is also what request paths are
// compared against.
std::string normalisedPrefix(const std::string& prefix) {
    if (prefix.empty() || prefix == "/") return "/";
    return prefix[0] == '/' ? prefix : "/" + prefix;
}

// Neither JSON nor a picture: a torn start of a JSON text, then binary noise.
std::string garbageBytes() {
    std::string body = "{\"update\": [tru\x01\x02\xff\xfe<html>";
    // The noise is the same on every call. As 73 is odd, the 256 steps give each byte value
    // exactly once, starting 41, 114, 187, 4.
    for (int i = 0; i < 256; ++i) body.push_back(static_cast<char>((i * 73 + 41) & 0xff));
    return body;
}

// The content type of a served file, by its extension.
const char* contentType(const std::filesystem::path& file) {
    static const std::map<std::string, const char*> types = {
        {".json", "application/json"}, {".png", "image/png"},  {".txt", "text/plain"},
        {".html", "text/html"},        {".css", "text/css"},   {".js", "text/javascript"},
        {".svg", "image/svg+xml"},     {".jpg", "image/jpeg"}, {".jpeg", "image/jpeg"},
        {".webp", "image/webp"},       {".ogg", "audio/ogg"},  {".wav", "audio/wav"},
    };
    // The lookup is case-sensitive, so ".PNG" is sent as application/octet-stream.
    auto it = types.find(file.extension().string());
    return it == types.end() ? "application/octet-stream" : it->second;
}

// The whole of a regular file, opened without following a link; nothing otherwise.
std::optional<std::string> readRegularFile(const std::filesystem::path& file) {
    // The path was resolved earlier, so a link found in the last place now has been put there
    // since, and O_NOFOLLOW makes the open fail. O_NONBLOCK keeps the open from waiting for a
    // writer if the name has become a pipe; fstat then judges the very file that is read.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    std::optional<std::string> bytes;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        std::string data;
        char buf[64 * 1024];
        ssize_t n;
        while ((n = ::read(fd, buf, sizeof(buf))) > 0) data.append(buf, static_cast<size_t>(n));
        // Only a clean end of file hands the data over; after a read error the result stays empty,
        // so half a file is never served. An empty file gives an empty string, not nullopt.
        if (n == 0) bytes = std::move(data);
    }
    ::close(fd);
    return bytes;
}

// Decides from the headers alone, before any body byte is read. Chunked bodies announce no length,
// so the presence of Transfer-Encoding is enough; "Content-Length: 0" counts as no body.
bool hasBody(const httplib::Request& req) {
    if (req.has_header("Transfer-Encoding")) return true;
    const std::string length = req.get_header_value("Content-Length");
    return !length.empty() && length != "0";
}

}  // namespace

// Must stay the exact inverse of faultName(), as applyCommand() reads a name with one and echoes
// it with the other. nullopt marks an unknown name, which is different from "none".
std::optional<Fault> parseFault(const std::string& name) {
    if (name == "none") return Fault::None;
    if (name == "refuse") return Fault::Refuse;
    if (name == "slow") return Fault::Slow;
    if (name == "500") return Fault::Status500;
    if (name == "garbage") return Fault::Garbage;
    if (name == "oversized") return Fault::Oversized;
    if (name == "unsized") return Fault::Unsized;
    if (name == "redirect") return Fault::RedirectLoop;
    return std::nullopt;
}

const char* faultName(Fault f) {
    switch (f) {
        case Fault::None:
            return "none";
        case Fault::Refuse:
            return "refuse";
        case Fault::Slow:
            return "slow";
        case Fault::Status500:
            return "500";
        case Fault::Garbage:
            return "garbage";
        case Fault::Oversized:
            return "oversized";
        case Fault::Unsized:
            return "unsized";
        case Fault::RedirectLoop:
            return "redirect";
    }
    return "none";
}

ServicesServer::ServicesServer(ServerOptions options) : options_(std::move(options)) {}

// The listening thread must be joined before thread_ is destroyed, or the program terminates, and
// the handlers hold `this`.
ServicesServer::~ServicesServer() {
    stop();
}

// Useful only after start() has succeeded, since port_ is 0 before that.
std::string ServicesServer::baseUrl() const {
    return "http://" + options_.host + ":" + std::to_string(port_);
}

// A second call while running changes nothing and returns true. A Refuse set beforehand is
// honoured: the port is then bound but not listened on from the outset.
bool ServicesServer::start(std::string* error) {
    if (started_) return true;
    std::error_code ec;
    if (!std::filesystem::is_directory(options_.root, ec)) {
        if (error) *error = "no folder to serve at \"" + options_.root + "\"";
        return false;
    }
    // servedFile() compares against this resolved path, so it has to be ready before the first
    // request.
    realRoot_ = std::filesystem::canonical(options_.root, ec);
    if (ec) {
        if (error) *error = "no folder to serve at \"" + options_.root + "\"";
        return false;
    }
    {
        std::lock_guard lock(mutex_);
        // Left true by an earlier stop(), this would make every slow answer return at once after a
        // restart.
        stopping_ = false;
    }
    // When 0, the bind below replaces it with the port obtained, and later switches by setFault()
    // reuse that number.
    port_ = options_.port;
    bool refuse;
    {
        std::lock_guard lock(mutex_);
        refuse = refusing_;
    }
    if (!(refuse ? holdWithoutListening(error) : listenOn(error))) return false;
    started_ = true;
    return true;
}

void ServicesServer::stop() {
    if (!started_) return;
    {
        std::lock_guard lock(mutex_);
        // Set under the lock so that a sleeper between its check and its wait cannot miss the
        // wake-up. It has to precede stopListening(), which waits for answers in progress and
        // would otherwise sit out a slow one.
        stopping_ = true;
    }
    wake_.notify_all();
    stopListening();
    releaseHeldSocket();
    started_ = false;
}

// Builds a new server each time, because stopListening() destroys the old one; the handlers are
// therefore installed again before any request can arrive.
bool ServicesServer::listenOn(std::string* error) {
    GuardOptions guard;
    guard.headTimeoutMs = options_.headTimeoutMs;
    guard.log = options_.log;
    server_ = std::make_unique<GuardedHttpServer>(guard);
    install();
    if (port_ == 0) {
        port_ = server_->bind_to_any_port(options_.host);
        if (port_ <= 0) {
            if (error) *error = "cannot bind " + options_.host;
            server_.reset();
            port_ = 0;
            return false;
        }
    } else if (!server_->bind_to_port(options_.host, port_)) {
        if (error) *error = "cannot bind " + options_.host + ":" + std::to_string(port_);
        server_.reset();
        return false;
    }
    server_->widenBacklog();
    // The thread holds a plain pointer, valid because stopListening() joins it before resetting
    // server_.
    thread_ = std::thread([s = server_.get()] { s->listen_after_bind(); });
    // stop() only reaches a server that has begun listening.
    while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

// The order matters: stop() ends the accepting loop, the join waits until listening is over, and
// only then may the connections be shut down and the server destroyed. Does nothing while the port
// is merely held.
void ServicesServer::stopListening() {
    if (!server_) return;
    server_->stop();
    if (thread_.joinable()) thread_.join();
    server_->shutdownConnections();
    server_.reset();
}

// A TCP socket that is bound but never put in the listening state keeps the port taken while the
// system refuses connections to it. The host must be a dotted IPv4 address, the only form
// inet_pton takes here.
bool ServicesServer::holdWithoutListening(std::string* error) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        if (error) *error = "no socket";
        return false;
    }
    // Connections closed a moment ago can linger on the port and would make this bind fail when a
    // running server is switched to refuse.
    const int yes = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port_));
    if (::inet_pton(AF_INET, options_.host.c_str(), &addr.sin_addr) != 1 ||
        ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0) {
        ::close(fd);
        if (error) *error = "cannot hold " + options_.host + ":" + std::to_string(port_);
        return false;
    }
    // With port 0 the system picks the number, so it is read back, in network byte order, for
    // port() and baseUrl().
    socklen_t len = sizeof(addr);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    heldSocket_ = fd;
    return true;
}

void ServicesServer::releaseHeldSocket() {
    if (heldSocket_ >= 0) ::close(heldSocket_);
    // Marks the socket as gone, so a repeated call cannot close a descriptor number that has since
    // been reused.
    heldSocket_ = -1;
}

// The mutex is released during the wait, so other requests and commands go on. Only stopping_ ends
// it early; clearing the fault does not shorten a wait already begun.
void ServicesServer::sleepInterruptibly(int ms) {
    std::unique_lock lock(mutex_);
    wake_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stopping_; });
}

std::optional<std::filesystem::path> ServicesServer::servedFile(const std::string& path) const {
    namespace fs = std::filesystem;
    // System calls end a path at the first NUL, so the file opened would not be the one named.
    if (path.find('\0') != std::string::npos) return std::nullopt;
    std::error_code ec;
    // relative_path() drops the leading slash; joined as an absolute path, "/a.json" would replace
    // the root instead of extending it. canonical() resolves ".." and links, and fails for what
    // does not exist.
    const fs::path real = fs::canonical(realRoot_ / fs::path(path).relative_path(), ec);
    if (ec) return std::nullopt;
    // Inside: the folder's real path is the start of the file's, step by step.
    auto [inRoot, inReal] =
        std::mismatch(realRoot_.begin(), realRoot_.end(), real.begin(), real.end());
    // Comparing whole components keeps "/srv/www2/a" out of "/srv/www", which a plain string
    // comparison would let in. The second test rejects the folder itself.
    if (inRoot != realRoot_.end() || inReal == real.end()) return std::nullopt;
    if (!fs::is_regular_file(real, ec)) return std::nullopt;
    return real;
}

void ServicesServer::install() {
    httplib::Server& s = *server_;
    // Reached only when the pre-routing handler returns Unhandled; cpp-httplib sends HEAD through
    // this route too.
    s.Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
        const auto file = servedFile(req.path);
        const auto bytes = file ? readRegularFile(*file) : std::nullopt;
        if (!bytes) {
            res.status = 404;
            return;
        }
        res.set_content(*bytes, contentType(*file));
    });
    // A body is refused before it is read, also one a client wants to send after a
    // "100 Continue".
    s.set_expect_100_continue_handler([](const httplib::Request&, httplib::Response& res) {
        res.status = 413;
        res.set_header("Connection", "close");
        return 413;
    });
    // Handled sends `res` as it stands, Unhandled goes on to the file route. Method and body are
    // checked before faults, so a POST gets 405 even where a 500 is set.
    s.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
        if (req.method != "GET" && req.method != "HEAD") {
            res.status = 405;
            res.set_header("Allow", "GET, HEAD");
            return httplib::Server::HandlerResponse::Handled;
        }
        if (hasBody(req)) {
            res.status = 413;
            return httplib::Server::HandlerResponse::Handled;
        }
        // Takes mutex_ itself, so it must be called before the lock below.
        const Fault fault = faultFor(req.path);
        int slowMs;
        std::size_t oversize;
        {
            // Copied out because commands may change them at any time, and because
            // sleepInterruptibly() needs the mutex free.
            std::lock_guard lock(mutex_);
            slowMs = options_.slowMs;
            oversize = options_.oversizeBytes;
        }
        switch (fault) {
            case Fault::Slow:
                sleepInterruptibly(slowMs);
                return httplib::Server::HandlerResponse::Unhandled;
            case Fault::Status500:
                res.status = 500;
                res.set_content("Internal Server Error\n", "text/plain");
                return httplib::Server::HandlerResponse::Handled;
            case Fault::Garbage:
                res.status = 200;
                res.set_content(garbageBytes(),
                                req.path.ends_with(".png") ? "image/png" : "application/json");
                return httplib::Server::HandlerResponse::Handled;
            case Fault::Oversized:
                res.status = 200;
                // The size is announced up front and the callback is asked again until it is
                // reached: the default 16777216 bytes leave in 256 parts of 65536.
                res.set_content_provider(oversize, "application/json",
                                         [](size_t offset, size_t length, httplib::DataSink& sink) {
                                             // A JSON text that never ends: only its size gives it
                                             // away.
                                             std::string part(std::min<size_t>(length, 64 * 1024),
                                                              'A');
                                             static const std::string head = "{\"pad\":\"";
                                             // The opening is 8 characters and overwrites as many,
                                             // so the part keeps its length; a shorter body is
                                             // sent without it.
                                             if (offset == 0 && part.size() >= head.size())
                                                 part.replace(0, head.size(), head);
                                             return sink.write(part.data(), part.size());
                                         });
                return httplib::Server::HandlerResponse::Handled;
            case Fault::Unsized:
                res.status = 200;
                res.set_chunked_content_provider(
                    "application/json", [oversize](size_t offset, httplib::DataSink& sink) {
                        // `offset` counts the bytes already sent. For 100000 the parts are 65536
                        // and 34464 bytes, and the third call ends the body. `oversize` is
                        // captured by value since this runs after the handler has returned.
                        if (offset >= oversize) {
                            sink.done();
                            return true;
                        }
                        const std::string part(std::min<size_t>(oversize - offset, 64 * 1024),
                                               offset == 0 ? '[' : '1');
                        return sink.write(part.data(), part.size());
                    });
                return httplib::Server::HandlerResponse::Handled;
            case Fault::RedirectLoop:
                // The target still carries the query, so the client comes back to exactly the
                // address it asked for.
                res.set_redirect(req.target.empty() ? req.path : req.target);
                return httplib::Server::HandlerResponse::Handled;
            // None ends here. Refuse cannot occur, as setFault() never stores it in faults_.
            default:
                return httplib::Server::HandlerResponse::Unhandled;
        }
    });
    s.set_logger([this](const httplib::Request& req, const httplib::Response& res) {
        if (!options_.log) return;
        std::string line = req.method + " " + req.path;
        // Rebuilt from the parsed parameters, so order and escapes can differ from what the client
        // sent.
        if (!req.params.empty()) {
            line += "?";
            bool first = true;
            for (const auto& [k, v] : req.params) {
                line += (first ? "" : "&") + k + "=" + v;
                first = false;
            }
        }
        options_.log(line + " -> " + std::to_string(res.status));
    });
}

void ServicesServer::setFault(Fault fault, const std::string& prefix) {
    bool refuseChanged = false;
    bool refuseNow = false;
    {
        std::lock_guard lock(mutex_);
        if (fault == Fault::Refuse) {
            refuseChanged = !refusing_;
            refusing_ = true;
            refuseNow = true;
        } else if (fault == Fault::None && normalisedPrefix(prefix) == "/") {
            // Clearing "/" also ends a refusal, but faults set for longer prefixes stay.
            faults_.erase("/");
            refuseChanged = refusing_;
            refusing_ = false;
        } else if (fault == Fault::None) {
            faults_.erase(normalisedPrefix(prefix));
        } else {
            faults_[normalisedPrefix(prefix)] = fault;
        }
    }
    // Done after the lock is released: stopListening() waits for workers whose handlers need
    // mutex_, so holding it here would deadlock. Before start() only the flag is kept, and start()
    // acts on it.
    if (refuseChanged && started_) {
        if (refuseNow) {
            stopListening();
            holdWithoutListening(nullptr);
        } else {
            // The held socket must go first, since the new server binds the same port_.
            releaseHeldSocket();
            listenOn(nullptr);
        }
    }
}

// The lock ends before setFault() takes it again; that call is what lifts a refusal.
void ServicesServer::clearFaults() {
    {
        std::lock_guard lock(mutex_);
        faults_.clear();
    }
    setFault(Fault::None);
}

Fault ServicesServer::faultFor(const std::string& path) const {
    std::lock_guard lock(mutex_);
    Fault found = Fault::None;
    std::size_t longest = 0;
    for (const auto& [prefix, fault] : faults_) {
        // Prefixes match by characters, not path steps, so "/ad" covers "/adconfig.json". With "/"
        // slow and "/ad" 500, that path gets 500 and "/x.png" is slow.
        if (path.compare(0, prefix.size(), prefix) == 0 && prefix.size() >= longest) {
            found = fault;
            longest = prefix.size();
        }
    }
    return found;
}

// Words are split at white space, so a prefix cannot contain any, and extra words are ignored. A
// missing prefix stays empty and means every path.
std::string ServicesServer::applyCommand(const std::string& line) {
    std::istringstream in(line);
    std::string word;
    in >> word;
    if (word == "fault") {
        std::string mode, prefix;
        in >> mode >> prefix;
        const std::optional<Fault> f = parseFault(mode);
        if (!f) return "error unknown fault \"" + mode + "\"";
        setFault(*f, prefix);
        return std::string("ok fault ") + faultName(*f) + " " + normalisedPrefix(prefix);
    }
    if (word == "clear") {
        clearFaults();
        return "ok clear";
    }
    if (word == "slow-ms" || word == "oversize-bytes") {
        long long n = -1;
        // Text that is no number, a value too large for long long and a negative one all end here,
        // with the settings untouched.
        if (!(in >> n) || n < 0) return "error " + word + " needs a number";
        // Requests already past their own copy of these values keep the old ones.
        std::lock_guard lock(mutex_);
        if (word == "slow-ms")
            options_.slowMs = static_cast<int>(std::min<long long>(n, 600'000));
        else
            options_.oversizeBytes = static_cast<std::size_t>(n);
        return "ok " + word + " " + std::to_string(n);
    }
    return "error unknown command \"" + word + "\"";
}

}  // namespace wp::services
