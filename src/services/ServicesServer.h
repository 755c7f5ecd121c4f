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
// A fault other than refuse can be limited to the paths that start with a prefix; the most
// specific matching prefix wins. Faults can be changed while the server runs (setFault, or
// the command lines of applyCommand read from standard input by the program).
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace wp::services {

enum class Fault { None, Refuse, Slow, Status500, Garbage, Oversized, Unsized, RedirectLoop };

std::optional<Fault> parseFault(const std::string& name);
const char* faultName(Fault f);

struct ServerOptions {
    std::string host = "127.0.0.1";
    int port = 0;      // 0: any free port (port() tells which)
    std::string root;  // the folder served as "/"
    int slowMs = 3000;
    std::size_t oversizeBytes = 16u << 20;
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
    void sleepInterruptibly(int ms);

    ServerOptions options_;
    std::unique_ptr<httplib::Server> server_;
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
