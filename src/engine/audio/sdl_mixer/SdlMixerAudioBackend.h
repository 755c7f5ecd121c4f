#pragma once
// Real sound through SDL_mixer: one mixer channel per sound source, more allocated as
// sources appear.
//
// Short clips are decoded to the device's format when first played and kept in a cache of
// at most kCacheBytes; when it is full the clips played longest ago go first (never one
// that is playing). Long clips (music, kStreamSeconds or more) are streamed from their file
// instead: SDL_mixer streams one at a time, so a second one started takes over the stream.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;
struct _Mix_Music;

namespace wp {

class SdlMixerAudioBackend : public AudioBackend {
  public:
    // Opens the sound device; without one, SDL's dummy driver (one log line, silent game).
    // When even that fails, a recording backend stands in, so the game still runs.
    static std::unique_ptr<AudioBackend> create() { return create(openDevice()); }

    // The same in two steps, so the slow one can run on a thread of its own: opening the
    // device (it may take a tenth of a second; it logs nothing and touches nothing but SDL's
    // audio), then the backend made of it, on the main loop.
    struct Opened {
        bool device = false;  // the real device; else the dummy driver, if `mixer`
        bool mixer = false;
        std::string deviceError, mixerError;
    };
    static Opened openDevice();
    static std::unique_ptr<AudioBackend> create(const Opened& opened);
    ~SdlMixerAudioBackend() override;

    std::string_view name() const override { return "sdl_mixer"; }
    int openChannel() override;
    void closeChannel(int channel) override;
    void play(int channel, const Clip& clip, float volume, bool loop) override;
    void stop(int channel) override;
    void setVolume(int channel, float volume) override;
    bool isPlaying(int channel) const override;

    static constexpr std::size_t kCacheBytes = 4u << 20;
    static constexpr double kStreamSeconds = 20;

    // The cache's cap in bytes (kCacheBytes unless changed).
    void setCacheLimit(std::size_t bytes) { cacheLimit_ = bytes; }
    // What the cache holds now, in bytes and clips.
    std::size_t cachedBytes() const { return cachedBytes_; }
    std::size_t cachedClips() const { return cache_.size(); }

    // True when the dummy driver stands in for a missing device.
    bool silent() const { return silent_; }

  private:
    SdlMixerAudioBackend() = default;
    static bool openMixer();
    struct Decoded {
        Mix_Chunk* chunk = nullptr;
        std::size_t bytes = 0;
        std::uint64_t lastPlayed = 0;
    };
    // The decoded clip, from the cache or decoded now (null after a log line).
    Mix_Chunk* decoded(const Clip& clip);
    void evictFor(std::size_t incoming);
    bool chunkPlaying(const Mix_Chunk* chunk) const;
    void playStream(int channel, const Clip& clip, float volume, bool loop);
    void stopStream();

    std::vector<bool> used_;
    std::unordered_map<std::string, Decoded> cache_;  // by file
    std::size_t cachedBytes_ = 0;
    std::size_t cacheLimit_ = kCacheBytes;
    std::uint64_t plays_ = 0;
    int streamChannel_ = -1;  // the channel the music stream belongs to
    _Mix_Music* stream_ = nullptr;
    bool silent_ = false;
};

}  // namespace wp
