/*
 * Runs the game as a child process and turns each method call into one command line on its input
 * pipe and one JSON line read back. The constructors fill in default arguments and spawn the
 * child; send() does the exchange, expectOk() adds the check for "ok", and the named commands
 * build on these. Failures are recorded in the running test without throwing, and callers get a
 * null, an empty array or -1 instead. pid_ is the shared state: it is positive while the child is
 * unreaped, and every path that reaps it sets it to -1, which stops further commands.
 */
#include "e2e/ControlClient.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "e2e/PipedChild.h"

extern char** environ;

namespace wp::e2e {

namespace {

// Matches a whole argument only, so an option written as "--data-dir=x" would not be found.
bool hasArg(const std::vector<std::string>& args, const std::string& name) {
    for (const auto& a : args)
        if (a == name) return true;
    return false;
}

}  // namespace

std::filesystem::path ControlClient::fixtureContent() {
    return std::filesystem::path(WORDPETS_TEST_DATA) / "content";
}

std::string ControlClient::binary() {
    return WORDPETS_BINARY;
}

ControlClient::ControlClient(std::vector<std::string> extra) {
    std::vector<std::string> args = {binary(), "--headless", "--control"};
    if (!hasArg(extra, "--data-dir")) {
        dataDir_ = uniqueTempPath("wordpets-e2e-data");
        std::filesystem::create_directories(dataDir_);
        // Marks the folder as made here; the destructor deletes it only then, so a folder named by
        // the test survives for a later launch.
        ownDataDir_ = true;
        args.insert(args.end(), {"--data-dir", dataDir_.string()});
    }
    if (!hasArg(extra, "--content")) args.insert(args.end(), {"--content", fixtureContent()});
    // Outside services only where a test starts its own: a developer's server on the default
    // port must not put adverts into other tests.
    if (!hasArg(extra, "--services")) args.insert(args.end(), {"--services", kNoServices});
    args.insert(args.end(), extra.begin(), extra.end());
    logFile_ = uniqueTempPath("wordpets-e2e-log");

    pid_ = spawnPiped(args, logFile_, toChild_, fromChild_);
}

// dataDir_ stays empty and ownDataDir_ false here, so the destructor removes nothing but the log.
ControlClient::ControlClient(const Program& program, std::vector<std::string> extra) {
    std::vector<std::string> args = {program.binary, "--headless", "--control"};
    if (!hasArg(extra, "--services")) args.insert(args.end(), {"--services", kNoServices});
    args.insert(args.end(), extra.begin(), extra.end());
    logFile_ = uniqueTempPath("wordpets-e2e-log");
    pid_ = spawnPiped(args, logFile_, toChild_, fromChild_, program.workDir);
}

// The child is ended before its log and data folder are removed, so it cannot write to them
// afterwards. The error_code overloads keep a failed removal from throwing out of the destructor.
ControlClient::~ControlClient() {
    if (running()) quit();
    if (toChild_ >= 0) ::close(toChild_);
    if (fromChild_ >= 0) ::close(fromChild_);
    std::error_code ec;
    std::filesystem::remove(logFile_, ec);
    if (ownDataDir_) std::filesystem::remove_all(dataDir_, ec);
}

std::string ControlClient::log() const {
    std::ifstream in(logFile_);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::optional<std::string> ControlClient::readLine() {
    return readPipeLine(fromChild_, pending_, answerTimeoutMs);
}

nlohmann::json ControlClient::send(const std::string& command) {
    // Also covers a child already reaped by quit() or killNow(), whose input pipe is closed by
    // then.
    if (!running()) {
        ADD_FAILURE() << "the program is not running; cannot send: " << command;
        return nullptr;
    }
    const std::string line = command + "\n";
    if (::write(toChild_, line.data(), line.size()) != static_cast<ssize_t>(line.size())) {
        ADD_FAILURE() << "could not send '" << command << "'; log:\n" << log();
        return nullptr;
    }
    auto answer = readLine();
    if (!answer) {
        ADD_FAILURE() << "no answer to '" << command << "'; log:\n" << log();
        return nullptr;
    }
    // With exceptions off, bad text comes back as a discarded value, so it can be reported along
    // with the command that caused it.
    auto j = nlohmann::json::parse(*answer, nullptr, false);
    if (j.is_discarded()) {
        ADD_FAILURE() << "answer to '" << command << "' is not JSON: " << *answer;
        return nullptr;
    }
    return j;
}

nlohmann::json ControlClient::expectOk(const std::string& command) {
    auto j = send(command);
    // The type test has to come first, since value() throws on anything but an object. After a
    // failed send() the null lands here too and records a second failure.
    if (!j.is_object() || j.value("ok", false) != true)
        ADD_FAILURE() << "'" << command << "' answered " << j.dump() << "; log:\n" << log();
    return j;
}

// to_string writes six decimals, so 3.2 goes out as "advance 3.200000". The result is the game
// time from the answer; advance(0) therefore just reads the clock.
double ControlClient::advance(double seconds) {
    auto j = expectOk("advance " + std::to_string(seconds));
    return j.is_object() && j.contains("t") ? j["t"].get<double>() : -1;
}

bool ControlClient::advanceUntil(const std::function<bool(ControlClient&)>& done, double maxSeconds,
                                 double step) {
    // The condition is tested before each step and once more at the end: with maxSeconds 1 and
    // step 0.5 that makes two advances and three tests. A failed advance ends the loop at once, so
    // a dead program is not asked again for every remaining step.
    for (double t = 0; t < maxSeconds; t += step) {
        if (done(*this)) return true;
        if (advance(step) < 0) return false;
    }
    return done(*this);
}

nlohmann::json ControlClient::ofKind(const nlohmann::json& events, const std::string& kind) {
    nlohmann::json out = nlohmann::json::array();
    for (const auto& e : events)
        if (e.is_object() && e.value("kind", "") == kind) out.push_back(e);
    return out;
}

void ControlClient::tap(double x, double y) {
    expectOk("tap " + std::to_string(x) + " " + std::to_string(y));
}

void ControlClient::click(const std::string& name) {
    expectOk("click " + name);
}

nlohmann::json ControlClient::objects() {
    auto j = expectOk("objects");
    return j.is_object() && j.contains("objects") ? j["objects"] : nlohmann::json::array();
}

// Fetches the whole object list on every call; to examine several objects of one moment, call
// objects() once and search that.
nlohmann::json ControlClient::object(const std::string& name) {
    for (auto& o : objects())
        if (o.value("name", "") == name) return o;
    return nullptr;
}

nlohmann::json ControlClient::trace() {
    auto j = expectOk("trace");
    return j.is_object() && j.contains("events") ? j["events"] : nlohmann::json::array();
}

void ControlClient::screenshot(const std::filesystem::path& file) {
    expectOk("screenshot " + file.string());
}

// Polls without blocking until the deadline, then kills. Each way out sets pid_ to -1, so a
// process id the system may reuse is never signalled or waited for again.
int ControlClient::waitForExit(int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    int status = 0;
    while (std::chrono::steady_clock::now() < deadline) {
        const pid_t r = ::waitpid(pid_, &status, WNOHANG);
        if (r == pid_) {
            pid_ = -1;
            // Death by a signal has no exit status and is reported as -1.
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        if (r < 0) {
            pid_ = -1;
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    // Reached only after the kill and a blocking wait, so the log is complete and no zombie
    // remains.
    ADD_FAILURE() << "the program did not end and was killed; log:\n" << log();
    return -1;
}

void ControlClient::killNow() {
    if (!running()) return;
    ::kill(pid_, SIGKILL);
    // Waiting for the killed child means it has really gone on return, and a new client can open
    // the same data folder.
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    ::close(toChild_);
    toChild_ = -1;
}

int ControlClient::quit() {
    if (!running()) return -1;
    // The answer is read before the pipe is closed. A bad or absent answer is recorded but the
    // wait still follows, so at the default timeout a stuck program can take 30 s here and another
    // 30 s before it is killed.
    auto j = send("quit");
    if (!j.is_object() || j.value("ok", false) != true)
        ADD_FAILURE() << "quit answered " << j.dump();
    ::close(toChild_);
    // Keeps the destructor from closing the same number twice, when it might already belong to
    // another open file.
    toChild_ = -1;
    return waitForExit(answerTimeoutMs);
}

}  // namespace wp::e2e
