/*
 * Simulates playback by noting when a channel's clip started and how long it is, then comparing
 * that with world time when asked. Nothing runs in between, so the playing flag stays set after a
 * clip has run out, and isPlaying must be asked whether it still lasts. Channel ids are indexes
 * into a list that never shrinks, so closing one leaves the others valid.
 */
#include "engine/audio/recording/RecordingAudioBackend.h"

#include "engine/audio/Clip.h"
#include "engine/core/World.h"

namespace wp {

double RecordingAudioBackend::now() {
    return World::exists() ? World::current().clock().time() : 0.0;
}

int RecordingAudioBackend::openChannel() {
    for (size_t i = 0; i < channels_.size(); ++i) {
        if (!channels_[i].open) {
            // A closed slot is reused before the list grows.
            channels_[i] = Channel{};
            channels_[i].open = true;
            return static_cast<int>(i);
        }
    }
    channels_.push_back(Channel{});
    channels_.back().open = true;
    return static_cast<int>(channels_.size() - 1);
}

void RecordingAudioBackend::closeChannel(int id) {
    if (id >= 0 && static_cast<size_t>(id) < channels_.size()) channels_[id] = Channel{};
}

void RecordingAudioBackend::play(int id, const Clip& clip, float volume, bool loop) {
    if (id < 0 || static_cast<size_t>(id) >= channels_.size()) return;
    Channel& c = channels_[id];
    c.start = now();
    c.length = clip.empty() ? 0 : clip.length;
    c.loop = loop;
    c.volume = volume;
    // An empty clip has length 0 and so does not count as playing, even when looped.
    c.playing = c.length > 0;
}

void RecordingAudioBackend::stop(int id) {
    if (id >= 0 && static_cast<size_t>(id) < channels_.size()) channels_[id].playing = false;
}

void RecordingAudioBackend::setVolume(int id, float volume) {
    if (id >= 0 && static_cast<size_t>(id) < channels_.size()) channels_[id].volume = volume;
}

bool RecordingAudioBackend::isPlaying(int id) const {
    // A clip of length 2 started at time 10 is playing at 11.5 and done at 12.
    const Channel* c = channel(id);
    if (!c || !c->playing) return false;
    // The same tolerance as routine waits: a routine that waits a clip's length finds it done.
    return c->loop || now() < c->start + c->length - 1e-6;
}

const RecordingAudioBackend::Channel* RecordingAudioBackend::channel(int id) const {
    if (id < 0 || static_cast<size_t>(id) >= channels_.size()) return nullptr;
    // Points into the list, so it may dangle once openChannel has made the list grow.
    return &channels_[id];
}

}  // namespace wp
