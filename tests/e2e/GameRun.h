#pragma once
// What every end-to-end test of the real game needs: its built content, a data folder of its
// own that is gone when the test ends, and the run's trace kept to look back over.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "e2e/ControlClient.h"
#include "support/TempFolder.h"

namespace wp::e2e {

// One frame of the headless host, and how far a traced time may stand from the time the
// rules give it: waits end on the first frame boundary at or after their time.
inline constexpr double kFrame = 1.0 / 60;
inline constexpr double kTimeSlack = kFrame + 1e-3;

// The game's own built content, beside the binary.
inline std::string gameContent() {
    return (std::filesystem::path(ControlClient::binary()).parent_path() / "content").string();
}

// The data folder of one run of the game.
class DataFolder : public test::TempFolder {
  public:
    explicit DataFolder(const std::string& tag = "game") : TempFolder(tag) {}
};

// Options that start the real game on its content with this data folder.
inline std::vector<std::string> gameArgs(const DataFolder& data) {
    return {"--content", gameContent(), "--data-dir", data.str()};
}

// The same, with the local clock fixed at one moment, so every run of a test repeats exactly.
inline const std::string kFixedClock = "638500000000000000";
inline std::vector<std::string> fixedClockArgs(const DataFolder& data) {
    std::vector<std::string> args = gameArgs(data);
    args.insert(args.end(), {"--clock", kFixedClock});
    return args;
}

// The object is live, active and drawn.
inline bool shown(ControlClient& game, const std::string& name) {
    const nlohmann::json o = game.object(name);
    return o.is_object() && o["active"].get<bool>() && o["drawn"].get<bool>();
}

// Keeps every traced event of the run, so a check can look back over them.
struct TraceLog {
    ControlClient& game;
    nlohmann::json events = nlohmann::json::array();

    void pull() {
        for (const auto& e : game.trace()) events.push_back(e);
    }
    // Events at or after time t.
    nlohmann::json since(double t) const {
        nlohmann::json out = nlohmann::json::array();
        for (const auto& e : events)
            if (e.value("t", 0.0) >= t - 1e-6) out.push_back(e);
        return out;
    }
    static std::vector<std::string> messageTypes(const nlohmann::json& evs) {
        std::vector<std::string> out;
        for (const auto& e : ControlClient::ofKind(evs, "message")) out.push_back(e["type"]);
        return out;
    }
    static const nlohmann::json* firstClip(const nlohmann::json& evs, const std::string& clip) {
        for (const auto& e : evs)
            if (e.value("kind", "") == "audio" && e.value("clip", "") == clip) return &e;
        return nullptr;
    }
    static const nlohmann::json* firstMessage(const nlohmann::json& evs, std::string_view type) {
        for (const auto& e : evs)
            if (e.value("kind", "") == "message" && e.value("type", "") == type) return &e;
        return nullptr;
    }
};

// Runs the game once and quits, so that later runs with these arguments skip the first-run
// pet choice and open on the main menu.
inline void firstRun(const std::vector<std::string>& args) {
    ControlClient first(args);
    first.advance(0.5);
    first.quit();
}

// From the main menu into game number `number` (its button "GameBtnN"), until the object
// `ready` exists; false if it never came.
inline bool intoGame(ControlClient& game, int number, const std::string& ready) {
    game.advance(2.0);
    game.click("PlayBtn");
    game.advance(2.0);
    game.click("GameBtn" + std::to_string(number));
    return game.advanceUntil([&](ControlClient& g) { return g.object(ready).is_object(); }, 10.0);
}

// One run of the game on a data folder of its own (its first run done, so it opens on the
// main menu) and on a fixed clock, taken from the menu into game `number` until `ready`
// exists; `entered` says whether it came.
struct GameInPlay {
    DataFolder data;
    ControlClient game;
    TraceLog run{game};
    bool entered = false;

    GameInPlay(const std::string& tag, int number, const std::string& ready)
        : data(tag), game(argsAfterFirstRun(data)) {
        entered = intoGame(game, number, ready);
    }

  private:
    static std::vector<std::string> argsAfterFirstRun(const DataFolder& data) {
        std::vector<std::string> args = fixedClockArgs(data);
        firstRun(args);
        return args;
    }
};

}  // namespace wp::e2e
