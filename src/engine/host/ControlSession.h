#pragma once
// The line protocol of the headless host: one command a line in, one JSON line out.
//
//   advance S | down X Y | move X Y | up | tap X Y | click NAME | key NAME | text STRING |
//   objects | trace | screenshot FILE | backdrop FILE | quit
//
// `backdrop FILE` writes the frame of the screenshot just taken again, with every text left
// out: what stands behind each text.
//
// `key NAME` takes an SDL key name, after any of "Shift+", "Ctrl+" and "Alt+" held with it
// (`key Shift+Tab`).
//
// `text STRING` types STRING (everything after the space that follows "text") into the
// focused text field as the keyboard would.
//
// A command that cannot be done answers {"ok":false,"error":"..."}; the session goes on.
#include <string>

#include "engine/host/ControlTarget.h"

namespace wp {

class ControlSession {
  public:
    // One advance may ask for at most an hour of game time, so a typo cannot hang a test.
    static constexpr double kMaxAdvance = 3600;

    explicit ControlSession(ControlTarget& target) : target_(target) {}

    // Runs one command line and returns its answer (one line of JSON, no newline).
    std::string handle(const std::string& line);
    // As handle, but a fault inside the game while running the command is reported in the
    // answer (and the log) instead of ending the program.
    std::string reply(const std::string& line);
    bool quitRequested() const { return quit_; }

  private:
    ControlTarget& target_;
    bool quit_ = false;
};

}  // namespace wp
