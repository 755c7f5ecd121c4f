/*
 * Gathers trace events, log lines and scene loads into one bounded list, stamped with the World's
 * clock, and hands the list over on request. The hooks set in the constructor capture this, so
 * they are taken out again in the destructor. A watched SceneManager must still be alive when
 * watching stops, because the listener is removed through the stored pointer.
 */
#include "engine/host/TraceRecorder.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"

namespace wp {

// A limit of 0 becomes 1; otherwise record() would pop from an empty list.
TraceRecorder::TraceRecorder(std::size_t maxEvents)
    : maxEvents_(std::max<std::size_t>(1, maxEvents)) {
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

// Lets go of the earlier manager first, so a second call does not record each scene twice.
void TraceRecorder::watchScenes(SceneManager& scenes) {
    stopWatchingScenes();
    scenes_ = &scenes;
    sceneListener_ = scenes.addSceneLoadedListener([this](Scene& s) {
        record({{"kind", "scene"}, {"name", s.name()}});
    });
}

void TraceRecorder::stopWatchingScenes() {
    if (scenes_) scenes_->removeSceneLoadedListener(sceneListener_);
    scenes_ = nullptr;
}

// Rounds to the microsecond: 1/60 s becomes 0.016667. Events from before the World exists get 0.
double TraceRecorder::now() {
    if (!World::exists()) return 0;
    return std::round(World::current().clock().time() * 1e6) / 1e6;
}

namespace {
// The fields of each kind in the order the protocol shows them; others follow by name.
const std::vector<std::string>& fieldOrder(const std::string& kind) {
    static const std::map<std::string, std::vector<std::string>> order = {
        {"message", {"type", "data"}},
        {"audio", {"source", "clip", "length"}},
        {"log", {"text"}},
        {"scene", {"name"}},
        {"url", {"address"}},
        {"http", {"url"}},
    };
    static const std::vector<std::string> none;
    auto it = order.find(kind);
    return it == order.end() ? none : it->second;
}
}  // namespace

// The ordered object keeps insertion order: t, kind, the listed fields, then the rest. An audio
// event with length and clip comes out as t, kind, clip, length. A "t" in the event itself is not
// copied, as that key is already filled.
void TraceRecorder::record(nlohmann::json event) {
    nlohmann::ordered_json e;
    e["t"] = now();
    std::string kind;
    if (auto k = event.find("kind"); k != event.end()) {
        e["kind"] = *k;
        if (k->is_string()) kind = k->get<std::string>();
    }
    for (const auto& key : fieldOrder(kind))
        if (auto f = event.find(key); f != event.end()) e[key] = *f;
    for (auto& [key, value] : event.items())
        if (!e.contains(key)) e[key] = value;
    if (events_.size() >= maxEvents_) {
        events_.pop_front();
        ++dropped_;
    }
    events_.push_back(std::move(e));
}

nlohmann::ordered_json TraceRecorder::take() {
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    // The note goes first, where the lost events would have been, but carries the time of this
    // call.
    if (dropped_) {
        nlohmann::ordered_json note;
        note["t"] = now();
        note["kind"] = "log";
        note["text"] = "trace: " + std::to_string(dropped_) + " older events were dropped";
        out.push_back(std::move(note));
        dropped_ = 0;
    }
    for (auto& e : events_) out.push_back(std::move(e));
    // The entries were moved from, so they must go; a second call straight away returns an empty
    // array.
    events_.clear();
    return out;
}

}  // namespace wp
