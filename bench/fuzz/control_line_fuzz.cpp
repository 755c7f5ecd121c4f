// One control protocol line, against a target that only records: the session must answer
// every line with one line of JSON and never pass on a value it should have refused.
#include <cmath>
#include <nlohmann/json.hpp>

#include "FuzzInput.h"
#include "engine/host/ControlSession.h"

namespace {

// Stands in for the game behind a ControlSession and turns broken promises into crashes the fuzzer
// can report. The input goes through handle() as one line; any call that results lands here, where
// times and pointer positions are checked, and the answer is checked afterwards.
class RecordingTarget : public wp::ControlTarget {
  public:
    double advance(double seconds) override {
        // The isfinite test is needed for NaN, which compares false with both bounds and would
        // pass them.
        if (!std::isfinite(seconds) || seconds < 0 || seconds > wp::ControlSession::kMaxAdvance)
            __builtin_trap();
        return t += seconds;
    }
    void frame() override {}
    void pointerDown(wp::Vec2 p) override { check(p); }
    void pointerMove(wp::Vec2 p) override { check(p); }
    void pointerUp() override {}
    std::optional<ClickAim> aimClick(const std::string& name, std::string& error) override {
        // One known name succeeds and all others fail, so both outcomes can be reached.
        if (name == "Button") return ClickAim{{1, 2}, "Button"};
        error = "no object named " + name;
        return std::nullopt;
    }
    nlohmann::ordered_json objects() override { return nlohmann::ordered_json::array(); }
    nlohmann::ordered_json trace() override { return nlohmann::ordered_json::array(); }
    bool screenshot(const std::string&, std::string& error) override {
        error = "no screenshots here";
        return false;
    }
    double t = 0;

  private:
    static void check(wp::Vec2 p) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) __builtin_trap();
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    wp::fuzz::quietLog();
    RecordingTarget target;
    wp::ControlSession session(target);
    const std::string answer = session.handle(std::string(wp::fuzz::bytes(data, size)));
    // With exceptions off, bad JSON comes back as a discarded value, so it reaches the trap below.
    const auto j = nlohmann::json::parse(answer, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("ok")) __builtin_trap();
    if (answer.find('\n') != std::string::npos) __builtin_trap();
    return 0;
}
