/*
 * Turns play requests on numbered channels into SDL_mixer calls. A channel number is an index into
 * used_, which marks the mixer channels handed out. play() ends what the channel was doing, then
 * sends the clip one of three ways: to the platform's voice when it has no file, to the single
 * music stream when it is long, or through the cache of decoded chunks to a mixer channel. The
 * music stream lies outside the mixer's channels, so streamChannel_ records which channel owns it.
 */
#include "engine/audio/sdl_mixer/SdlMixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/Clip.h"
#include "engine/audio/SpeechVoice.h"
#include "engine/audio/recording/RecordingAudioBackend.h"
#include "engine/core/Log.h"

namespace wp {

namespace {
constexpr int kRate = 44100;
constexpr int kFirstChannels = 16;

// Maps 0..1 to SDL_mixer's 0..128, clamping first: 0.5 gives 64 and 1.5 gives 128.
int mixVolume(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME));
}
}  // namespace

bool SdlMixerAudioBackend::openMixer() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(kRate, MIX_DEFAULT_FORMAT, 2, 1024) == 0) return true;
    // Shutting the subsystem down lets the next attempt start it afresh with another driver; SDL
    // reads the driver hint only as audio starts.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

SdlMixerAudioBackend::Opened SdlMixerAudioBackend::openDevice() {
    Opened o;
    o.device = o.mixer = openMixer();
    if (o.device) return o;
    // Copied now, since the second attempt may overwrite SDL's error text.
    o.deviceError = SDL_GetError();
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    o.mixer = openMixer();
    if (!o.mixer) o.mixerError = SDL_GetError();
    return o;
}

std::unique_ptr<AudioBackend> SdlMixerAudioBackend::create(const Opened& opened) {
    std::unique_ptr<SdlMixerAudioBackend> b(new SdlMixerAudioBackend());
    if (!opened.device) {
        Log::write("No sound device (" + opened.deviceError + "); the game goes on silent");
        if (!opened.mixer) {
            Log::write("The sound mixer could not open at all: " + opened.mixerError);
            return std::make_unique<RecordingAudioBackend>();
        }
        b->silent_ = true;
    }
    Mix_Init(MIX_INIT_OGG);
    b->used_.assign(static_cast<size_t>(Mix_AllocateChannels(kFirstChannels)), false);
    return b;
}

SdlMixerAudioBackend::~SdlMixerAudioBackend() {
    // Channels and stream are silenced and their sounds freed while the mixer is still open;
    // closing it comes after.
    Mix_HaltChannel(-1);
    stopStream();
    for (auto& [file, d] : cache_) Mix_FreeChunk(d.chunk);
    cache_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int SdlMixerAudioBackend::openChannel() {
    auto it = std::find(used_.begin(), used_.end(), false);
    if (it == used_.end()) {
        // Doubles the channels when all are taken: with 16 in use it asks for 32, and the first
        // new one, 16, is returned.
        const int want = static_cast<int>(std::max<size_t>(kFirstChannels, used_.size() * 2));
        const int got = Mix_AllocateChannels(want);
        if (got <= static_cast<int>(used_.size())) {
            Log::write("No free sound channel");
            return -1;
        }
        const size_t old = used_.size();
        used_.resize(static_cast<size_t>(got), false);
        it = used_.begin() + static_cast<std::ptrdiff_t>(old);
    }
    *it = true;
    return static_cast<int>(it - used_.begin());
}

void SdlMixerAudioBackend::closeChannel(int channel) {
    if (channel < 0 || static_cast<size_t>(channel) >= used_.size()) return;
    if (channel == streamChannel_) stopStream();
    Mix_HaltChannel(channel);
    used_[static_cast<size_t>(channel)] = false;
}

bool SdlMixerAudioBackend::chunkPlaying(const Mix_Chunk* chunk) const {
    // Mix_GetChunk still names a channel's last chunk after it has ended, so Mix_Playing has to
    // agree.
    for (size_t ch = 0; ch < used_.size(); ++ch)
        if (Mix_Playing(static_cast<int>(ch)) && Mix_GetChunk(static_cast<int>(ch)) == chunk)
            return true;
    return false;
}

// Makes room by freeing the least recently played chunks until the new one fits. A playing chunk
// is passed over because freeing it would cut its sound off. The cap can therefore be exceeded,
// either when all cached chunks are playing or when one clip alone is larger than the limit.
void SdlMixerAudioBackend::evictFor(std::size_t incoming) {
    while (cachedBytes_ + incoming > cacheLimit_ && !cache_.empty()) {
        auto oldest = cache_.end();
        for (auto it = cache_.begin(); it != cache_.end(); ++it) {
            if (chunkPlaying(it->second.chunk)) continue;
            if (oldest == cache_.end() || it->second.lastPlayed < oldest->second.lastPlayed)
                oldest = it;
        }
        if (oldest == cache_.end()) return;  // everything cached is playing right now
        cachedBytes_ -= oldest->second.bytes;
        Mix_FreeChunk(oldest->second.chunk);
        cache_.erase(oldest);
    }
}

Mix_Chunk* SdlMixerAudioBackend::decoded(const Clip& clip) {
    const std::string key = clip.file.string();
    if (auto it = cache_.find(key); it != cache_.end()) {
        // plays_ is a counter, not a clock: a higher number means played more recently.
        it->second.lastPlayed = ++plays_;
        return it->second.chunk;
    }
    Mix_Chunk* chunk = Mix_LoadWAV(key.c_str());
    if (!chunk) {
        Log::write("Clip " + clip.path + " could not be decoded: " + Mix_GetError());
        return nullptr;
    }
    // Evicting before the insert keeps the new chunk, which is not playing yet, from being chosen
    // itself.
    evictFor(chunk->alen);
    cache_[key] = Decoded{chunk, chunk->alen, ++plays_};
    cachedBytes_ += chunk->alen;
    return chunk;
}

void SdlMixerAudioBackend::stopStream() {
    if (stream_) {
        Mix_HaltMusic();
        Mix_FreeMusic(stream_);
    }
    stream_ = nullptr;
    streamChannel_ = -1;
}

void SdlMixerAudioBackend::playStream(int channel, const Clip& clip, float volume, bool loop) {
    if (streamChannel_ >= 0 && streamChannel_ != channel)
        Log::write("Clip " + clip.path + " takes the music stream over from another source");
    // The old stream goes before the new file loads, so a failed load leaves no stream and no
    // owner.
    stopStream();
    stream_ = Mix_LoadMUS(clip.file.string().c_str());
    if (!stream_) {
        Log::write("Clip " + clip.path + " could not be streamed: " + Mix_GetError());
        return;
    }
    streamChannel_ = channel;
    Mix_VolumeMusic(mixVolume(volume));
    // Mix_PlayMusic counts plays, so 1 means once, while Mix_PlayChannel counts repeats, so there
    // 0 means once; -1 loops forever in both.
    if (Mix_PlayMusic(stream_, loop ? -1 : 1) < 0)
        Log::write("Clip " + clip.path + " could not be played: " + Mix_GetError());
}

void SdlMixerAudioBackend::play(int channel, const Clip& clip, float volume, bool loop) {
    if (channel < 0 || static_cast<size_t>(channel) >= used_.size()) return;
    // Halting comes before the checks below, so an empty clip still silences the channel. It also
    // frees the channel's previous chunk for eviction when the new clip is decoded.
    Mix_HaltChannel(channel);
    if (channel == streamChannel_) stopStream();
    if (clip.empty()) return;
    if (clip.file.empty()) {
        // Said by the platform's own voice; nothing to mix.
        SpeechVoice::speakAloud(clip.spoken, volume);
        return;
    }
    if (clip.length >= kStreamSeconds) {
        playStream(channel, clip, volume, loop);
        return;
    }
    Mix_Chunk* chunk = decoded(clip);
    if (!chunk) return;
    Mix_Volume(channel, mixVolume(volume));
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0)
        Log::write("Clip " + clip.path + " could not be played: " + Mix_GetError());
}

void SdlMixerAudioBackend::stop(int channel) {
    if (channel < 0 || static_cast<size_t>(channel) >= used_.size()) return;
    if (channel == streamChannel_) stopStream();
    Mix_HaltChannel(channel);
}

void SdlMixerAudioBackend::setVolume(int channel, float volume) {
    if (channel < 0 || static_cast<size_t>(channel) >= used_.size()) return;
    // The stream has its own volume, which the channel's setting does not reach.
    if (channel == streamChannel_) Mix_VolumeMusic(mixVolume(volume));
    Mix_Volume(channel, mixVolume(volume));
}

bool SdlMixerAudioBackend::isPlaying(int channel) const {
    if (channel < 0 || static_cast<size_t>(channel) >= used_.size()) return false;
    // A streamed clip never shows on its mixer channel, so the owner's state is read from the
    // music player.
    if (channel == streamChannel_) return Mix_PlayingMusic() != 0;
    return Mix_Playing(channel) != 0;
}

}  // namespace wp
