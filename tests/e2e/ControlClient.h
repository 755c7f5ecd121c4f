#pragma once
// Drives the real `wordpets --headless --control` binary for end-to-end tests: starts it
// with pipes, sends one command a line and reads back its JSON answer.
//
//   ControlClient game({"--scene", "PlatformTest"});
//   game.advance(1.0);
//   auto button = game.object("Button");
//   game.click("Button");
//   auto events = game.trace();
//
// Each client runs in a fresh data folder of its own (removed afterwards) unless the
// arguments name one, and on the fixture content root unless they name one. A binary that
// stops answering fails the test after a generous deadline instead of hanging it.
#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace wp::e2e {

class ControlClient {
  public:
    // Extra command-line arguments after `--headless --control`.
    explicit ControlClient(std::vector<std::string> args = {});
    // Starts another build of the game (an installed one) from the working folder `workDir`,
    // with its own defaults: no data folder and no content root unless `args` name them.
    struct Program {
        std::string binary;
        std::filesystem::path workDir;
    };
    ControlClient(const Program& program, std::vector<std::string> args);
    ~ControlClient();
    ControlClient(const ControlClient&) = delete;
    ControlClient& operator=(const ControlClient&) = delete;

    // The services base a client gets unless its arguments name one: a loopback port that
    // nothing serves, so the game is offline.
    static constexpr const char* kNoServices = "http://127.0.0.1:9/";

    // The fixture content root of the tests (tests/data/content).
    static std::filesystem::path fixtureContent();
    static std::string binary();

    // Sends one command line and returns its answer; a null json when none came (the
    // failure is recorded with the log so far).
    nlohmann::json send(const std::string& command);
    // Sends a command that must succeed; records a failure otherwise.
    nlohmann::json expectOk(const std::string& command);

    double advance(double seconds);
    // Advances `step` seconds at a time until `done` holds (true) or `maxSeconds` of game
    // time have passed (false). For what waits on something outside the game's clock, such
    // as a download from a loopback server.
    bool advanceUntil(const std::function<bool(ControlClient&)>& done, double maxSeconds,
                      double step = 0.1);
    void tap(double x, double y);
    void click(const std::string& name);
    nlohmann::json objects();
    // The first live object of that name (null json if none).
    nlohmann::json object(const std::string& name);
    nlohmann::json trace();
    // The events of one kind ("audio", "message", ...) out of a trace.
    static nlohmann::json ofKind(const nlohmann::json& events, const std::string& kind);
    void screenshot(const std::filesystem::path& file);

    // Sends quit and waits for the program to end; returns its exit status (-1 when it
    // had to be killed or died of a signal).
    int quit();
    bool running() const { return pid_ > 0; }
    // Ends the program at once with SIGKILL, as a crash or the system would: nothing of a
    // normal exit runs.
    void killNow();
    // The program's process id (-1 once it has ended).
    pid_t pid() const { return pid_; }

    // What the program wrote to standard error so far (its log).
    std::string log() const;
    const std::filesystem::path& dataDir() const { return dataDir_; }

    // How long to wait for one answer before giving up.
    int answerTimeoutMs = 30'000;

  private:
    std::optional<std::string> readLine();
    int waitForExit(int timeoutMs);

    pid_t pid_ = -1;
    int toChild_ = -1;
    int fromChild_ = -1;
    std::string pending_;
    std::filesystem::path dataDir_;
    std::filesystem::path logFile_;
    bool ownDataDir_ = false;
};

}  // namespace wp::e2e
