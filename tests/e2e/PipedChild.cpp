/*
 * Starts child programs with posix_spawn, either run to their end with their output in a log file,
 * or kept running behind two pipes for a line by line exchange. In the second case spawnPiped
 * hands back a pid and two descriptors, and readPipeLine is then called on the reading one with
 * the same pending string each time. Waiting for that child and closing both descriptors is left
 * to the caller.
 */
#include "e2e/PipedChild.h"

#include <fcntl.h>
#include <gtest/gtest.h>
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

extern char** environ;

namespace wp::e2e {

// The process id keeps test processes running side by side apart and the counter keeps calls
// within one process apart: stem "x" in process 123 gives "x-123-0", then "x-123-1".
std::filesystem::path uniqueTempPath(const std::string& stem) {
    static std::atomic<int> counter{0};
    return std::filesystem::temp_directory_path() /
           (stem + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
}

namespace {

// The pointers lead into the strings of args, so args must stay alive and unchanged until the
// spawn call has returned. The closing null is how exec finds the end of the list.
std::vector<char*> argvOf(std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    return argv;
}

}  // namespace

int runToEnd(std::vector<std::string> args, std::string& output,
             const std::filesystem::path& logFile) {
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, STDOUT_FILENO, logFile.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Standard error shares the one open file and its write position with standard output, so
    // neither overwrites the other in the log.
    posix_spawn_file_actions_adddup2(&fa, STDOUT_FILENO, STDERR_FILENO);
    std::vector<char*> argv = argvOf(args);
    pid_t pid = -1;
    const int rc = posix_spawnp(&pid, argv[0], &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    int status = 0;
    // When the spawn failed there is no child, and the short circuit keeps waitpid from being
    // called with the pid of -1.
    if (rc != 0 || ::waitpid(pid, &status, 0) != pid) status = -1;
    std::ifstream in(logFile);
    std::stringstream ss;
    ss << in.rdbuf();
    output = rc == 0 ? ss.str() : "could not start " + args[0] + ": " + std::strerror(rc);
    return rc == 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

pid_t spawnPiped(std::vector<std::string> args, const std::filesystem::path& logFile, int& toChild,
                 int& fromChild, const std::filesystem::path& workDir) {
    // A child that died must not take the test process with it through SIGPIPE.
    ::signal(SIGPIPE, SIG_IGN);
    int in[2], out[2];
    // Close-on-exec keeps these ends out of other children started meanwhile, which would
    // otherwise hold the pipes open. The dup2 actions below make copies without that flag, so the
    // child keeps its 0 and 1.
    if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "pipe: " << std::strerror(errno);
        return -1;
    }
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&fa, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&fa, STDERR_FILENO, logFile.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // File actions run in order, so a relative logFile was already opened from the test's own
    // folder, while a relative args[0] is looked up from workDir.
    if (!workDir.empty()) posix_spawn_file_actions_addchdir_np(&fa, workDir.c_str());
    std::vector<char*> argv = argvOf(args);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), environ);
    // The parent gives up the child's two ends next. If it kept out[1], reading fromChild would
    // never report end of file after the child exits.
    posix_spawn_file_actions_destroy(&fa);
    ::close(in[0]);
    ::close(out[1]);
    toChild = in[1];
    fromChild = out[0];
    if (rc != 0) {
        ADD_FAILURE() << "could not start " << argv[0] << ": " << std::strerror(rc);
        return -1;
    }
    return pid;
}

std::optional<std::string> readPipeLine(int fd, std::string& pending, int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        // Lines already gathered are served before the clock is looked at, so one read that
        // brought three lines answers three calls, even with a timeout of 0.
        if (auto nl = pending.find('\n'); nl != std::string::npos) {
            std::string line = pending.substr(0, nl);
            pending.erase(0, nl + 1);
            return line;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                              deadline - std::chrono::steady_clock::now())
                              .count();
        if (left <= 0) return std::nullopt;
        pollfd p{fd, POLLIN, 0};
        // A timeout or an interrupted poll goes round again, and the deadline check above decides
        // whether to stop.
        if (::poll(&p, 1, static_cast<int>(left)) <= 0) continue;
        char buf[65536];
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n <= 0) return std::nullopt;  // the program closed its output
        pending.append(buf, static_cast<size_t>(n));
    }
}

}  // namespace wp::e2e
