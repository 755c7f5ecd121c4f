#pragma once
// Runs the real `wordpets-services` for end-to-end tests, on a free loopback port, serving
// the built content's services folder (or another folder), and stops it again:
//
//   ServicesProcess services;                       // started, port known
//   ControlClient game({..., "--services", services.baseUrl()});
//   services.command("fault 500 /adconfig.json");   // answered "ok ..."
//   services.stop();                                // the port is free again
//
// A server that does not come up fails the test (running() is false then).
#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace wp::e2e {

class ServicesProcess {
  public:
    explicit ServicesProcess(std::vector<std::string> extraArgs = {});
    ~ServicesProcess();
    ServicesProcess(const ServicesProcess&) = delete;
    ServicesProcess& operator=(const ServicesProcess&) = delete;

    static std::string binary();
    // The built content's folder of services files.
    static std::filesystem::path contentRoot();

    // The base address of a server that came up and was stopped again: a loopback port that
    // refuses every connection, the way a game sees services that went away. "" when the
    // server did not come up.
    static std::string stoppedBaseUrl();

    bool running() const { return pid_ > 0; }
    int port() const { return port_; }
    // "http://127.0.0.1:PORT/"
    std::string baseUrl() const;
    // One control line; its answer line (empty when none came).
    std::string command(const std::string& line);
    // Ends the server (SIGTERM) and waits for it; its port is free afterwards.
    void stop();
    // What it logged so far (one line per request).
    std::string log() const;
    // Waits up to `timeoutMs` for `text` to appear in the log: the server writes a request's
    // line after its answer has gone out, so a client can be served before the line is there.
    bool logShows(const std::string& text, int timeoutMs = 5000) const;

  private:
    std::optional<std::string> readLine(int timeoutMs);

    pid_t pid_ = -1;
    int toChild_ = -1;
    int fromChild_ = -1;
    int port_ = 0;
    std::string pending_;
    std::filesystem::path logFile_;
};

}  // namespace wp::e2e
