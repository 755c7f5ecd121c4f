#pragma once
// The answer and game effects channel: one sound source, so a new effect cuts off the one
// playing, while the voice and the other channels play on. Every effect loads its clip at
// the call (the content loader keeps it cached) and plays it at once.
#include <memory>
#include <string_view>

#include "engine/audio/Clip.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace wp {

class AudioFx : public Component {
  public:
    static inline Ref<SoundSource> audioFx;
    static inline std::shared_ptr<const Clip> correctFx, wrongFx, munching, flip, pop, other;

    static void playCorrectAudio();  // "audio/fx/correct"
    static void playWrongAudio();    // "audio/fx/wrong"
    // Any other clip of a game (a content path), e.g. bingo's "audio/questions/bingo".
    static void play(std::string_view clip);
    static void munchingFx();  // "audio/fx/eating"
    static void flipFx();      // "audio/fx/flip-card"
    static void popFx();       // "audio/fx/popbutton"

    // The channel is the sound source of the latest AudioFx object to wake.
    void awake() override;
};

}  // namespace wp
