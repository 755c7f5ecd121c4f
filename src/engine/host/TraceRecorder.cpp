#include "engine/host/TraceRecorder.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"

namespace wp {

TraceRecorder::TraceRecorder(std::size_t maxEvents) : maxEvents_(std::max<std::size_t>(1, maxEvents)) {
    Trace::setRecorder([this](nlohmann::json e) { record(std::move(e)); });
    logObserver_ = Log::addObserver([this](std::string_view line) {
        record({{"kind", "log"}, {"text", std::string(line)}});
    });
}

TraceRecorder::~TraceRecorder() {
    stopWatchingScenes();
    Log::removeObserver(logObserver_);
    Trace::setRecorder(nullptr);
}

void TraceRecorder::watchScenes(SceneManager& scenes) {
    stopWatchingScenes();
    scenes_ = &scenes;
    sceneListener_ = scenes.addSceneLoadedListener(
        [this](Scene& s) { record({{"kind", "scene"}, {"name", s.name()}}); });
}

void TraceRecorder::stopWatchingScenes() {
    if (scenes_) scenes_->removeSceneLoadedListener(sceneListener_);
    scenes_ = nullptr;
}

double TraceRecorder::now() {
    if (!World::exists()) return 0;
    return std::round(World::current().clock().time() * 1e6) / 1e6;
}

void TraceRecorder::record(nlohmann::json event) {
    // "t" and "kind" lead each line so a reader's eye finds them; the rest follow by name.
    nlohmann::ordered_json e;
    e["t"] = now();
    if (auto k = event.find("kind"); k != event.end()) e["kind"] = *k;
    for (auto& [key, value] : event.items())
        if (key != "kind" && key != "t") e[key] = value;
    if (events_.size() >= maxEvents_) {
        events_.pop_front();
        ++dropped_;
    }
    events_.push_back(std::move(e));
}

nlohmann::ordered_json TraceRecorder::take() {
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    if (dropped_) {
        nlohmann::ordered_json note;
        note["t"] = now();
        note["kind"] = "log";
        note["text"] = "trace: " + std::to_string(dropped_) + " older events were dropped";
        out.push_back(std::move(note));
        dropped_ = 0;
    }
    for (auto& e : events_) out.push_back(std::move(e));
    events_.clear();
    return out;
}

}  // namespace wp
