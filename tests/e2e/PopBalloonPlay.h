#pragma once
// Playing pop balloon through the control host: finding the balloons, the word the voice
// asked for and the balloon that shows it, and tapping it.
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "e2e/ControlClient.h"
#include "e2e/GameRun.h"

namespace wp::e2e::popballoon {

inline const std::string kWordPrefix = "audio/dolch/";

inline std::string textOf(const nlohmann::json& objects, const std::string& name) {
    for (const auto& o : objects)
        if (o["name"] == name) return o["text"].is_string() ? o["text"].get<std::string>() : "";
    return "<none>";
}
inline const nlohmann::json* objectNamed(const nlohmann::json& objects, const std::string& name) {
    for (const auto& o : objects)
        if (o["name"] == name) return &o;
    return nullptr;
}
// The index of the balloon showing `word`, or -1.
inline int balloonShowing(const nlohmann::json& objects, const std::string& word) {
    for (int i = 0; i < 5; ++i)
        if (textOf(objects, "BalloonText" + std::to_string(i)) == word) return i;
    return -1;
}
// All five balloons stand still at their places once the last has risen (it leaves at 4 s).
inline bool balloonsUp(ControlClient& game) {
    const nlohmann::json objects = game.objects();
    const nlohmann::json* last = objectNamed(objects, "Balloon4");
    return last && std::abs((*last)["y"].get<double>() - 2.84) < 1e-3;
}
// Taps balloon i; false when there is no such balloon.
inline bool tapBalloon(ControlClient& game, const nlohmann::json& objects, int i) {
    const nlohmann::json* b = objectNamed(objects, "Balloon" + std::to_string(i));
    if (!b) return false;
    // The round part of the balloon sits a little above its middle.
    game.tap((*b)["x"].get<double>(), (*b)["y"].get<double>() + 0.23);
    return true;
}
// The word the voice last said in these events, from its clip "audio/dolch/WORD".
inline std::string spokenWord(const nlohmann::json& events) {
    std::string word;
    for (const auto& e : ControlClient::ofKind(events, "audio")) {
        const std::string clip = e.value("clip", "");
        if (clip.rfind(kWordPrefix, 0) == 0) word = clip.substr(kWordPrefix.size());
    }
    return word;
}

using e2e::firstRun;

// From the main menu into pop balloon, until its first balloons exist; false if they never
// came.
inline bool intoPopBalloon(ControlClient& game) {
    return intoGame(game, 1, "Balloon0");
}

}  // namespace wp::e2e::popballoon
