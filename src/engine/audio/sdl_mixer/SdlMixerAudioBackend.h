#pragma once
// Real sound through SDL_mixer: one mixer channel per sound source, more allocated as
// sources appear. Clips are decoded to the device's format on first use (or when a scene
// preloads them).
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace wp {

class SdlMixerAudioBackend : public AudioBackend {
  public:
    // Opens the sound device; without one, SDL's dummy driver (one log line, silent game).
    // When even that fails, a recording backend stands in, so the game still runs.
    static std::unique_ptr<AudioBackend> create();
    ~SdlMixerAudioBackend() override;

    std::string_view name() const override { return "sdl_mixer"; }
    int openChannel() override;
    void closeChannel(int channel) override;
    void play(int channel, const Clip& clip, float volume, bool loop) override;
    void stop(int channel) override;
    void setVolume(int channel, float volume) override;
    bool isPlaying(int channel) const override;
    void prepare(const Clip& clip) override;

    // True when the dummy driver stands in for a missing device.
    bool silent() const { return silent_; }

  private:
    SdlMixerAudioBackend() = default;
    static bool openMixer();
    std::vector<bool> used_;
    bool silent_ = false;
};

}  // namespace wp
