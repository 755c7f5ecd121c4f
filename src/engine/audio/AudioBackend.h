#pragma once
// Where sound sources send their clips. Each SoundSource owns one channel of the backend, so
// playing a clip on a source cuts off the clip that source was playing and nothing else.
// Backends: sdl_mixer/ (real sound, one mixer channel per source) and recording/ (no device;
// a channel is "playing" for the clip's length in world time).
#include <memory>
#include <string_view>

namespace wp {

struct Clip;

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;

    virtual std::string_view name() const = 0;

    // A channel of its own for one sound source; -1 when none could be had.
    virtual int openChannel() = 0;
    virtual void closeChannel(int channel) = 0;

    // Starts `clip` on the channel from its beginning, replacing what the channel played.
    // An empty clip only stops the channel.
    virtual void play(int channel, const Clip& clip, float volume, bool loop) = 0;
    virtual void stop(int channel) = 0;
    virtual void setVolume(int channel, float volume) = 0;
    virtual bool isPlaying(int channel) const = 0;

    // The installed backend; a recording backend is made on first use when none was.
    static AudioBackend& current();
    // Replaces the backend. Sources holding channels of the old one take new ones.
    static void install(std::unique_ptr<AudioBackend> backend);
    // Changes whenever another backend is installed.
    static unsigned generation();
};

}  // namespace wp
