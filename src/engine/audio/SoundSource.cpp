/*
 * Plays clips on a backend channel that each source opens when it first plays. A channel number
 * holds for one backend generation, so every use compares generations first and a stale number is
 * ignored. The volume sent to the channel is the source's own times its group's. Sources enter
 * themselves in a shared list while they live, which is how a change to a group reaches those
 * already playing.
 */
#include "engine/audio/SoundSource.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"

namespace wp {

WP_COMPONENT(SoundSource, t) {
    t.field("clip",
            [](SoundSource& s, const nlohmann::json& j, FieldContext&) {
                if (j.is_null()) {
                    s.clip = nullptr;
                    return true;
                }
                if (!j.is_string()) return false;
                s.clip = ContentLoader::instance().clip(j.get<std::string>());
                return true;
            })
        .field("volume",
               [](SoundSource& s, const nlohmann::json& j, FieldContext& ctx) {
                   if (!j.is_number()) return false;
                   const float v = j.get<float>();
                   // A scene with a volume out of range gets an error, where setVolume() would
                   // clamp: 1.5 is refused here but becomes 1 there.
                   if (v < 0 || v > 1) {
                       ctx.error = "volume must be between 0 and 1";
                       return false;
                   }
                   s.setVolume(v);
                   return true;
               })
        .field("group",
               [](SoundSource& s, const nlohmann::json& j, FieldContext& ctx) {
                   SoundSource::Group g;
                   if (!j.is_string() || !SoundSource::groupNamed(j.get<std::string>(), g)) {
                       ctx.error = "group must be \"music\", \"voice\" or \"effects\"";
                       return false;
                   }
                   s.setGroup(g);
                   return true;
               })
        .field("loop", &SoundSource::loop)
        .field("playOnAwake", &SoundSource::playOnAwake)
        .op("play", static_cast<void (SoundSource::*)()>(&SoundSource::play))
        .op("stop", &SoundSource::stop);
}

namespace {

std::array<float, SoundSource::kGroups>& groupVolumes() {
    // Indexed by the value of Group. A group added to the enum needs its own 1 here, as the array
    // fills missing entries with 0, which is silence.
    static std::array<float, SoundSource::kGroups> v{1, 1, 1};
    return v;
}

// Every source alive, so a group's volume reaches the ones already playing.
std::vector<SoundSource*>& liveSources() {
    static std::vector<SoundSource*> all;
    return all;
}

}  // namespace

SoundSource::SoundSource() {
    liveSources().push_back(this);
}

SoundSource::~SoundSource() {
    // onDestroy() may have released the channel already; release() leaves -1 behind, so a second
    // call does nothing.
    release();
    std::erase(liveSources(), this);
}

// `out` is left untouched when the name is unknown, so read it only after true.
bool SoundSource::groupNamed(std::string_view name, Group& out) {
    if (name == "music")
        out = Group::Music;
    else if (name == "voice")
        out = Group::Voice;
    else if (name == "effects")
        out = Group::Effects;
    else
        return false;
    return true;
}

float SoundSource::groupVolume(Group g) {
    return groupVolumes()[static_cast<int>(g)];
}

void SoundSource::setGroupVolume(Group g, float v) {
    // clamp() would let a NaN through to every source in the group, so anything not finite becomes
    // full volume.
    groupVolumes()[static_cast<int>(g)] = std::isfinite(v) ? std::clamp(v, 0.f, 1.f) : 1.f;
    // Setting a source's own volume again leaves it as it was but sends the new product: 0.5 in a
    // group at 0.4 is heard at 0.2.
    for (SoundSource* s : liveSources())
        if (s->group_ == g) s->setVolume(s->volume_);
}

void SoundSource::setGroup(Group g) {
    group_ = g;
    setVolume(volume_);
}

float SoundSource::heard() const {
    return volume_ * groupVolume(group_);
}

// Opens a new channel when there is none or the backend has changed since. A negative number means
// none could be had; callers check for it, and the next play() tries again.
int SoundSource::channel() {
    if (channel_ >= 0 && generation_ == AudioBackend::generation()) return channel_;
    channel_ = AudioBackend::current().openChannel();
    generation_ = AudioBackend::generation();
    return channel_;
}

// A channel from an earlier generation is dropped without being closed, since its number means
// nothing to the present backend.
void SoundSource::release() {
    if (channel_ >= 0 && generation_ == AudioBackend::generation())
        AudioBackend::current().closeChannel(channel_);
    channel_ = -1;
}

void SoundSource::play(std::shared_ptr<const Clip> c) {
    clip = std::move(c);
    play();
}

void SoundSource::play() {
    const int ch = channel();
    if (!clip) {
        if (ch >= 0) AudioBackend::current().stop(ch);
        return;
    }
    nlohmann::json event = {{"kind", "audio"},
                            {"source", gameObject().name()},
                            {"clip", clip->path},
                            {"length", clip->length}};
    if (clip->recorded) event["recorded"] = true;
    if (!clip->spoken.empty()) event["spoken"] = clip->spoken;
    // The event goes out even when no channel could be opened, so the trace shows what was asked
    // to play, not what was heard.
    Trace::emit(std::move(event));
    if (ch >= 0) AudioBackend::current().play(ch, *clip, heard(), loop);
}

// Does not go through channel(), which would open a channel just to silence it.
void SoundSource::stop() {
    if (channel_ >= 0 && generation_ == AudioBackend::generation())
        AudioBackend::current().stop(channel_);
}

bool SoundSource::isPlaying() const {
    if (channel_ < 0 || generation_ != AudioBackend::generation()) return false;
    return AudioBackend::current().isPlaying(channel_);
}

void SoundSource::setVolume(float v) {
    // Kept even while no channel is open; play() hands heard() to the backend when a clip starts.
    volume_ = std::clamp(v, 0.f, 1.f);
    if (channel_ >= 0 && generation_ == AudioBackend::generation())
        AudioBackend::current().setVolume(channel_, heard());
}

void SoundSource::onEnable() {
    if (playOnAwake) play();
}

// A source that goes inactive falls silent, as its object is no longer in the game.
void SoundSource::onDisable() {
    stop();
}

void SoundSource::onDestroy() {
    release();
}

}  // namespace wp
