#pragma once
// A second effects channel, so the applause and the balloon's chime do not cut off the
// effects of AudioFx. Same pattern: each call loads its clip and plays it at once.
#include <memory>

#include "engine/audio/Clip.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace wp {

class SoundEffectsAudio : public Component {
  public:
    static inline Ref<SoundSource> audioPlayer;
    static inline std::shared_ptr<const Clip> applauseSound, correctEffect;

    static void applause();           // "audio/kidsapplause"
    static void playCorrectEffect();  // "audio/fx/correct"

    // The channel is the sound source of the latest SoundEffectsAudio object to wake.
    void awake() override;
};

}  // namespace wp
