/*
 * Runs the services program as a child process and talks to it over its pipes. The constructor
 * starts it and takes the port from its first output line, after which commands go out and answers
 * come back one line at a time. A positive pid_ is the one sign of a live server: stop() resets
 * it, and both a failed start and the destructor go through stop().
 */
#include "e2e/ServicesProcess.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

#include "e2e/ControlClient.h"
#include "e2e/PipedChild.h"

namespace wp::e2e {

std::string ServicesProcess::binary() {
    return WORDPETS_SERVICES_BINARY;
}

std::filesystem::path ServicesProcess::contentRoot() {
    return std::filesystem::path(ControlClient::binary()).parent_path() / "content" / "services";
}

// Port 0 lets the system pick a free port, so servers can run side by side. The default root is
// added only when extra brings no "--root" of its own.
ServicesProcess::ServicesProcess(std::vector<std::string> extra) {
    std::vector<std::string> args = {binary(), "--port", "0"};
    bool hasRoot = false;
    for (const auto& a : extra) hasRoot = hasRoot || a == "--root";
    if (!hasRoot) args.insert(args.end(), {"--root", contentRoot().string()});
    args.insert(args.end(), extra.begin(), extra.end());
    logFile_ = uniqueTempPath("wordpets-services-log");

    pid_ = spawnPiped(args, logFile_, toChild_, fromChild_);
    if (pid_ <= 0) return;
    const std::string prefix = "listening on http://127.0.0.1:";
    auto line = readLine(10'000);
    if (!line || line->rfind(prefix, 0) != 0) {
        ADD_FAILURE() << "wordpets-services did not come up: " << line.value_or("(nothing)") << "\n"
                      << log();
        stop();
        return;
    }
    port_ = std::stoi(line->substr(prefix.size()));
}

ServicesProcess::~ServicesProcess() {
    // The server must have ended before its pipes are closed and its log is removed. The error
    // code keeps a failed removal from throwing out of the destructor.
    stop();
    if (toChild_ >= 0) ::close(toChild_);
    if (fromChild_ >= 0) ::close(fromChild_);
    std::error_code ec;
    std::filesystem::remove(logFile_, ec);
}

std::string ServicesProcess::baseUrl() const {
    return "http://127.0.0.1:" + std::to_string(port_) + "/";
}

// Each command waits for its answer, up to 10 s, before the next can be sent, which keeps answers
// paired with their commands.
std::string ServicesProcess::command(const std::string& line) {
    if (!running()) return "";
    const std::string text = line + "\n";
    if (::write(toChild_, text.data(), text.size()) != static_cast<ssize_t>(text.size())) return "";
    return readLine(10'000).value_or("");
}

std::string ServicesProcess::stoppedBaseUrl() {
    ServicesProcess services;
    if (!services.running()) return "";
    const std::string base = services.baseUrl();
    services.stop();
    return base;
}

// Does nothing when no server runs, so an explicit stop() followed by the destructor is fine. The
// server gets 1000 waits of 10 ms, about 10 s, to end by itself; after that it is killed and the
// test fails.
void ServicesProcess::stop() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    int status = 0;
    for (int i = 0; i < 1000; ++i) {
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ADD_FAILURE() << "wordpets-services did not stop; killed";
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
}

// Opens the file anew on each call, so it sees what the server has written up to now.
std::string ServicesProcess::log() const {
    std::ifstream in(logFile_);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

bool ServicesProcess::logShows(const std::string& text, int timeoutMs) const {
    // The log is read before the time is checked, so a timeout of 0 still looks once. Only the
    // sleeps are counted, not the time spent reading.
    for (int waited = 0;; waited += 10) {
        if (log().find(text) != std::string::npos) return true;
        if (waited >= timeoutMs) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

std::optional<std::string> ServicesProcess::readLine(int timeoutMs) {
    return readPipeLine(fromChild_, pending_, timeoutMs);
}

}  // namespace wp::e2e
