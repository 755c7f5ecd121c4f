#include "engine/audio/SoundSource.h"

#include <algorithm>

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
                   if (v < 0 || v > 1) {
                       ctx.error = "volume must be between 0 and 1";
                       return false;
                   }
                   s.setVolume(v);
                   return true;
               })
        .field("loop", &SoundSource::loop)
        .field("playOnAwake", &SoundSource::playOnAwake)
        .op("play", static_cast<void (SoundSource::*)()>(&SoundSource::play))
        .op("stop", &SoundSource::stop);
}

SoundSource::~SoundSource() {
    release();
}

int SoundSource::channel() {
    if (channel_ >= 0 && generation_ == AudioBackend::generation()) return channel_;
    channel_ = AudioBackend::current().openChannel();
    generation_ = AudioBackend::generation();
    return channel_;
}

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
    Trace::emit({{"kind", "audio"},
                 {"source", gameObject().name()},
                 {"clip", clip->path},
                 {"length", clip->length}});
    if (ch >= 0) AudioBackend::current().play(ch, *clip, volume_, loop);
}

void SoundSource::stop() {
    if (channel_ >= 0 && generation_ == AudioBackend::generation())
        AudioBackend::current().stop(channel_);
}

bool SoundSource::isPlaying() const {
    if (channel_ < 0 || generation_ != AudioBackend::generation()) return false;
    return AudioBackend::current().isPlaying(channel_);
}

void SoundSource::setVolume(float v) {
    volume_ = std::clamp(v, 0.f, 1.f);
    if (channel_ >= 0 && generation_ == AudioBackend::generation())
        AudioBackend::current().setVolume(channel_, volume_);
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
