#pragma once
// Sound without a device, for the headless host and tests: nothing is heard, but a channel
// reports playing from the moment a clip starts until its length has passed in world time
// (forever when looping), so routines that wait for a clip behave as with real sound.
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace wp {

class RecordingAudioBackend : public AudioBackend {
  public:
    std::string_view name() const override { return "recording"; }
    int openChannel() override;
    void closeChannel(int channel) override;
    void play(int channel, const Clip& clip, float volume, bool loop) override;
    void stop(int channel) override;
    void setVolume(int channel, float volume) override;
    bool isPlaying(int channel) const override;

    // What a channel last started, for tests.
    struct Channel {
        bool open = false;
        bool playing = false;
        bool loop = false;
        double start = 0, length = 0;
        float volume = 1;
    };
    const Channel* channel(int id) const;

  private:
    static double now();
    std::vector<Channel> channels_;
};

}  // namespace wp
