#pragma once
// Plain text diagnostics. One line per call, no levels: the platform log is stderr on
// the desktop. Tests install a capture sink to read what was written.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace wp {

class Log {
  public:
    using Sink = std::function<void(std::string_view line)>;

    // Writes one line to the current sink (stderr unless a sink is installed).
    static void write(std::string_view line);

    // Replaces the sink; returns the previous one. An empty sink restores stderr.
    static Sink setSink(Sink sink);

    // Extra listeners that see every line as well (the control host's trace uses this).
    static int addObserver(Sink sink);
    static void removeObserver(int id);
};

// Collects log lines while alive; restores the previous sink when it goes.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(std::string_view fragment) const;
    void clear() { lines_.clear(); }

  private:
    std::vector<std::string> lines_;
    Log::Sink previous_;
};

}  // namespace wp
