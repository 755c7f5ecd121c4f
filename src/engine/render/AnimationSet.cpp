/*
 * Reads an animation set from JSON and answers what a state shows at a given time. parse() builds
 * each state with parseState(), which also works out its length, and checks the links between
 * states once all of them are read. The first error ends the parse with a message, so a set is
 * returned whole or not at all. frameAt() and poseAt() rely on what the parser enforces: durations
 * that are not negative and keys in order of time.
 */
#include "engine/render/AnimationSet.h"

#include <algorithm>

#include "engine/content/ContentLoader.h"
#include "engine/core/Log.h"

namespace wp {

using nlohmann::json;

// Each frame covers its start but not its end: with durations 0.25 and 0.5, t = 0.25 already gives
// frame 1. A frame of duration 0 is passed over unless it is the last, which also stands for any
// time past the end.
int AnimationState::frameAt(float t) const {
    if (frames.empty()) return -1;
    float end = 0;
    for (size_t i = 0; i < frames.size(); ++i) {
        end += frames[i].duration;
        if (t < end) return static_cast<int>(i);
    }
    return static_cast<int>(frames.size()) - 1;
}

AnimationKey AnimationState::poseAt(float t) const {
    if (keys.empty()) return {};
    // Before the first key its pose holds as it is; there is no blend in from the neutral pose.
    if (t <= keys.front().t) return keys.front();
    if (t >= keys.back().t) return keys.back();
    for (size_t i = 1; i < keys.size(); ++i) {
        const AnimationKey& a = keys[i - 1];
        const AnimationKey& b = keys[i];
        // Keys are in order of time, so the first b not before t closes the pair around t. Two
        // middle keys with the same time make a jump: at that time the earlier one counts, just
        // after it the later one.
        if (t > b.t) continue;
        const float span = b.t - a.t;
        // Between keys at 0 and 0.5 with y offsets 0 and 2, t = 0.25 gives u = 0.5 and an offset
        // of 1.
        const float u = span > 0 ? (t - a.t) / span : 1.f;
        auto lerp = [u](float x, float y) { return x + (y - x) * u; };
        AnimationKey k;
        k.t = t;
        k.offset = {lerp(a.offset.x, b.offset.x), lerp(a.offset.y, b.offset.y)};
        k.scale = {lerp(a.scale.x, b.scale.x), lerp(a.scale.y, b.scale.y)};
        k.rotation = lerp(a.rotation, b.rotation);
        return k;
    }
    return keys.back();
}

// The pointer leads into the map, so it is valid as long as the set lives and its states are not
// changed.
const AnimationState* AnimationSet::find(std::string_view name) const {
    auto it = states.find(name);
    return it == states.end() ? nullptr : &it->second;
}

namespace {

// Leaves `out` untouched on failure.
bool readVec2(const json& j, Vec2& out) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return false;
    out = {j[0].get<float>(), j[1].get<float>()};
    return true;
}

bool parseState(const std::string& name, const json& j, AnimationState& st, std::string& error) {
    const std::string where = "state '" + name + "'";
    // The comma form, used throughout the parser, stores the message in `error` and then returns
    // false (nullptr in parse()).
    if (!j.is_object()) return error = where + " must be an object", false;
    st.name = name;
    for (const auto& [key, v] : j.items()) {
        if (key == "loop") {
            if (!v.is_boolean()) return error = where + ": \"loop\" must be true or false", false;
            st.loop = v.get<bool>();
        } else if (key == "next") {
            if (!v.is_string()) return error = where + ": \"next\" must be a state name", false;
            st.next = v.get<std::string>();
        } else if (key == "frames") {
            if (!v.is_array()) return error = where + ": \"frames\" must be a list", false;
            for (const auto& f : v) {
                AnimationFrame fr;
                if (!f.is_object()) return error = where + ": a frame must be an object", false;
                for (const auto& [fk, fv] : f.items()) {
                    // A negative duration is refused because it would make the running end in
                    // frameAt() go backwards. Entries left out keep their defaults: no picture,
                    // duration 0.
                    if (fk == "picture" && fv.is_string()) {
                        fr.picture = fv.get<std::string>();
                    } else if (fk == "duration" && fv.is_number() && fv.get<float>() >= 0) {
                        fr.duration = fv.get<float>();
                    } else {
                        return error = where + ": bad frame entry \"" + fk + "\": " + fv.dump(),
                               false;
                    }
                }
                st.frames.push_back(fr);
            }
        } else if (key == "keys") {
            if (!v.is_array()) return error = where + ": \"keys\" must be a list", false;
            for (const auto& k : v) {
                AnimationKey ak;
                if (!k.is_object()) return error = where + ": a key must be an object", false;
                bool hasT = false;
                for (const auto& [kk, kv] : k.items()) {
                    // Stays false for an unknown name, so misspelt entries and bad values end in
                    // the same error below.
                    bool ok = false;
                    if (kk == "t") {
                        ok = hasT = kv.is_number() && kv.get<float>() >= 0;
                        if (ok) ak.t = kv.get<float>();
                    } else if (kk == "offset") {
                        ok = readVec2(kv, ak.offset);
                    } else if (kk == "scale") {
                        ok = readVec2(kv, ak.scale);
                    } else if (kk == "rotation") {
                        ok = kv.is_number();
                        if (ok) ak.rotation = kv.get<float>();
                    }
                    if (!ok)
                        return error = where + ": bad key entry \"" + kk + "\": " + kv.dump(),
                               false;
                }
                if (!hasT) return error = where + ": a key needs its time \"t\"", false;
                // Equal times pass. poseAt() searches the keys forwards, and the length below
                // takes the last key as the latest.
                if (!st.keys.empty() && ak.t < st.keys.back().t)
                    return error = where + ": keys must be in order of time", false;
                st.keys.push_back(ak);
            }
        } else {
            return error = where + ": unknown entry \"" + key + "\"", false;
        }
    }
    // The player tests loop before next, so a looping state would never hand over.
    if (st.loop && !st.next.empty())
        return error = where + ": a state either loops or has a \"next\", not both", false;
    float total = 0;
    for (auto& f : st.frames) total += f.duration;
    // Two frames of 0.2 s with a last key at 0.6 give a length of 0.6, the last frame staying up
    // for the extra time. When the frames run longer, the last pose holds instead.
    st.length = std::max(total, st.keys.empty() ? 0.f : st.keys.back().t);
    return true;
}

}  // namespace

std::shared_ptr<const AnimationSet> AnimationSet::parse(const json& j, std::string_view source,
                                                        std::string& error) {
    auto set = std::make_shared<AnimationSet>();
    set->source = std::string(source);
    if (!j.is_object()) {
        error = "an animation set must be an object";
        return nullptr;
    }
    for (const auto& [key, v] : j.items()) {
        if (key == "default") {
            if (!v.is_string()) return error = "\"default\" must be a state name", nullptr;
            set->defaultState = v.get<std::string>();
        } else if (key == "states") {
            if (!v.is_object()) return error = "\"states\" must be an object", nullptr;
            for (const auto& [name, sj] : v.items()) {
                AnimationState st;
                if (!parseState(name, sj, st, error)) return nullptr;
                set->states.emplace(name, std::move(st));
            }
        } else {
            return error = "unknown entry \"" + key + "\"", nullptr;
        }
    }
    // An empty default is allowed; a player must then name its own start state.
    if (!set->defaultState.empty() && !set->find(set->defaultState))
        return error = "the default state '" + set->defaultState + "' does not exist", nullptr;
    // Checked after all states are in, since a "next" may name a state that is read later. The
    // player can then follow the links without a lookup failing.
    for (auto& [name, st] : set->states)
        if (!st.next.empty() && !set->find(st.next))
            return error =
                       "state '" + name + "' hands over to '" + st.next + "', which does not exist",
                   nullptr;
    return set;
}

std::shared_ptr<const AnimationSet> AnimationSet::load(std::string_view path) {
    auto j = ContentLoader::instance().json(path);
    if (!j) return nullptr;  // the loader has logged why
    std::string error;
    auto set = parse(*j, path, error);
    if (!set) Log::write("Animation set " + std::string(path) + ".json: " + error);
    return set;
}

}  // namespace wp
