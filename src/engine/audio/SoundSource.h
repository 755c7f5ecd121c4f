#pragma once
// One sound channel on a scene object. Playing a clip replaces whatever this source was
// playing; other sources play on. Scene fields: "clip" (content path), "volume" (0..1),
// "loop", "playOnAwake" (plays each time the source becomes active), "group" ("music",
// "voice" or "effects", the default).
//
// Each group has a volume of its own (1 unless set), which multiplies the volume of every
// source in the group: the grown-ups set music, voice and effects apart.
#include <memory>
#include <string_view>

#include "engine/audio/Clip.h"
#include "engine/core/Component.h"

namespace wp {

class SoundSource : public Component {
  public:
    enum class Group { Effects, Music, Voice };
    static constexpr int kGroups = 3;

    SoundSource();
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

    Group group() const { return group_; }
    void setGroup(Group g);
    // The group's volume (clamped to 0..1), applied at once to every source in it.
    static void setGroupVolume(Group g, float v);
    static float groupVolume(Group g);
    // The group of "music", "voice" or "effects"; false for anything else.
    static bool groupNamed(std::string_view name, Group& out);

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

  private:
    int channel();
    void release();

    float heard() const;  // the volume given to the channel

    float volume_ = 1;
    Group group_ = Group::Effects;
    int channel_ = -1;
    unsigned generation_ = 0;  // backend generation the channel belongs to
};

}  // namespace wp
