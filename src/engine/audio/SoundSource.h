#pragma once
// One sound channel on a scene object. Playing a clip replaces whatever this source was
// playing; other sources play on. Scene fields: "clip" (content path), "volume" (0..1),
// "loop", "playOnAwake" (plays each time the source becomes active).
#include <memory>

#include "engine/audio/Clip.h"
#include "engine/core/Component.h"

namespace wp {

class SoundSource : public Component {
  public:
    ~SoundSource() override;

    std::shared_ptr<const Clip> clip;
    bool loop = false;  // read when a clip starts
    bool playOnAwake = false;

    // Plays `clip` from its start. With no clip (or an empty one) it only stops the source.
    void play();
    // Makes `c` the source's clip and plays it.
    void play(std::shared_ptr<const Clip> c);
    void stop();
    bool isPlaying() const;

    float volume() const { return volume_; }
    void setVolume(float v);  // clamped to 0..1, applied at once

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

  private:
    int channel();
    void release();

    float volume_ = 1;
    int channel_ = -1;
    unsigned generation_ = 0;  // backend generation the channel belongs to
};

}  // namespace wp
