#pragma once
// wordpets-services: the small web server that stands in for the game's outside services
// on a desktop or a test machine. It serves one folder of the built content tree (the ad
// configuration, the house adverts and their pictures, the network check address, the
// cross-promotion description and pictures) over plain HTTP, on loopback unless told
// otherwise, and can be switched to fail the ways the reliability tests need:
//
//   refuse      the port is held but takes no connection (the client sees "refused")
//   slow        every answer waits slowMs first
//   500         status 500
//   garbage     status 200 with bytes that are neither JSON nor a picture
//   oversized   status 200 with a body of oversizeBytes (more than the game accepts)
//   unsized     the same body sent in chunks, with no length told beforehand
//   redirect    a redirect to the same address, again and again
//
// It serves only what a GET asks of it: regular files whose real path lies inside the folder
// (a symbolic link that leads out of it, a folder, a pipe or a device is not found), and no
// request with a body (refused unread, 413; any method but GET and HEAD, 405). No client can
// hold it up (see GuardedHttpServer): a connection whose request head is not whole within
// headTimeoutMs is closed, idle or slow ones never take a worker, and each connection carries
// one request.
//
// A fault other than refuse can be limited to the paths that start with a prefix; the most
// specific matching prefix wins. Faults can be changed while the server runs (setFault, or
// the command lines of applyCommand read from standard input by the program).
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace wp::services {

class GuardedHttpServer;

enum class Fault { None, Refuse, Slow, Status500, Garbage, Oversized, Unsized, RedirectLoop };

std::optional<Fault> parseFault(const std::string& name);
const char* faultName(Fault f);

struct ServerOptions {
    std::string host = "127.0.0.1";
    int port = 0;      // 0: any free port (port() tells which)
    std::string root;  // the folder served as "/"
    int slowMs = 3000;
    std::size_t oversizeBytes = 16u << 20;
    // How long a connection may take to send its whole request head.
    int headTimeoutMs = 5000;
    // Called with one line per request ("GET /adconfig.json -> 200"); none by default.
    std::function<void(const std::string&)> log;
};

class ServicesServer {
  public:
    explicit ServicesServer(ServerOptions options);
    ~ServicesServer();
    ServicesServer(const ServicesServer&) = delete;
    ServicesServer& operator=(const ServicesServer&) = delete;

    // Binds the port and starts answering on a thread of its own. False (with `error`) when
    // the folder is missing or the port cannot be had.
    bool start(std::string* error = nullptr);
    // Stops answering and frees the port; waits for answers in progress (a slow answer is
    // cut short).
    void stop();
    bool running() const { return started_; }
    int port() const { return port_; }
    std::string baseUrl() const;

    // Sets the fault for paths starting with `prefix` ("" or "/": every path). Fault::None
    // clears it. Refuse applies to the whole server and takes effect at once: the port stays
    // held but stops taking connections; clearing it takes connections again.
    void setFault(Fault fault, const std::string& prefix = "");
    void clearFaults();
    Fault faultFor(const std::string& path) const;

    // One control line: "fault MODE [PREFIX]", "clear", "slow-ms N", "oversize-bytes N".
    // Returns the answer line ("ok ..." or "error ...").
    std::string applyCommand(const std::string& line);

  private:
    bool listenOn(std::string* error);
    bool holdWithoutListening(std::string* error);
    void releaseHeldSocket();
    void stopListening();
    void install();
    // The real path of the file `path` (a request's decoded path) names, when it is a regular
    // file inside the folder.
    std::optional<std::filesystem::path> servedFile(const std::string& path) const;
    void sleepInterruptibly(int ms);

    ServerOptions options_;
    std::unique_ptr<GuardedHttpServer> server_;
    std::filesystem::path realRoot_;  // the folder served, every link in its path resolved
    std::thread thread_;
    int port_ = 0;
    int heldSocket_ = -1;  // bound, not listening: what "refuse" looks like from outside
    bool started_ = false;

    mutable std::mutex mutex_;
    std::map<std::string, Fault> faults_;  // by normalised path prefix
    bool refusing_ = false;
    std::condition_variable wake_;
    bool stopping_ = false;
};

}  // namespace wp::services
