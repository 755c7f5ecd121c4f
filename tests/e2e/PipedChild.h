#pragma once
// Starting a program of the build with its standard input and output on pipes and its
// standard error in a log file, and reading its answers line by line: what the control
// client of the game and the services runner share.
#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace wp::e2e {

// A fresh path in the temporary folder (not created).
std::filesystem::path uniqueTempPath(const std::string& stem);

// Starts args[0] with args (in the working folder `workDir` when one is given); its stdin is
// written through `toChild`, its stdout read from `fromChild`, its stderr goes to `logFile`.
// Returns its pid, or -1 after a test failure.
pid_t spawnPiped(std::vector<std::string> args, const std::filesystem::path& logFile, int& toChild,
                 int& fromChild, const std::filesystem::path& workDir = {});

// Runs args[0] (found on the PATH unless it is a path) to its end, its standard output and
// error going to `logFile`; returns its exit status (-1 when it could not start or died of a
// signal), with what it wrote in `output`.
int runToEnd(std::vector<std::string> args, std::string& output,
             const std::filesystem::path& logFile);

// The next line from `fd` (without its newline), gathering partial reads in `pending`;
// nothing when `timeoutMs` passed or the program closed its output first.
std::optional<std::string> readPipeLine(int fd, std::string& pending, int timeoutMs);

}  // namespace wp::e2e
