#pragma once
// Events the control host reports through its `trace` command: messages posted, clips
// played, log lines, scenes loaded, addresses opened, downloads asked for. Engine pieces
// emit them unconditionally; nothing is kept unless a recorder is installed.
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

namespace wp {

class Trace {
  public:
    using Recorder = std::function<void(nlohmann::json event)>;

    static bool enabled() { return static_cast<bool>(recorder()); }
    // `event` carries "kind" and its own fields; the recorder adds the time.
    static void emit(nlohmann::json event) {
        if (recorder()) recorder()(std::move(event));
    }
    static void setRecorder(Recorder r) { recorder() = std::move(r); }

  private:
    static Recorder& recorder() {
        static Recorder r;
        return r;
    }
};

}  // namespace wp
