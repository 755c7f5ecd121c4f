#pragma once
// The three volumes a grown-up sets apart (music, voice, effects), kept in the preference
// store in percent and applied to the sound groups at once and at every start.
#include "engine/audio/SoundSource.h"

namespace wp {

class SoundVolumes {
  public:
    using Group = SoundSource::Group;

    // The kept volume of a group, 0..1 (1 when none is kept; a kept value out of range is
    // brought back into it).
    static float kept(Group g);
    // Keeps `v` (clamped to 0..1) and applies it.
    static void set(Group g, float v);
    // Applies the three kept volumes (at start).
    static void applyKept();
};

}  // namespace wp
