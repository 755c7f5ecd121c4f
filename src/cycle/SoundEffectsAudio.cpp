/*
 * Plays two fixed clips through one shared static sound source, so either effect cuts off the
 * other if it is still sounding.
 */
#include "cycle/SoundEffectsAudio.h"

#include "engine/content/ContentLoader.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"

namespace wp {

WP_COMPONENT(SoundEffectsAudio, t) {
    (void)t;
}

void SoundEffectsAudio::awake() {
    // The shared source is overwritten even when this object has none, after which both effects
    // stay silent until a later awake finds one.
    audioPlayer = getComponent<SoundSource>();
    if (!audioPlayer) Log::write("SoundEffectsAudio: no SoundSource on " + gameObject().path());
}

void SoundEffectsAudio::applause() {
    applauseSound = ContentLoader::instance().clip("audio/kidsapplause");
    if (SoundSource* s = audioPlayer.get()) s->play(applauseSound);
}

void SoundEffectsAudio::playCorrectEffect() {
    correctEffect = ContentLoader::instance().clip("audio/fx/correct");
    if (SoundSource* s = audioPlayer.get()) s->play(correctEffect);
}

}  // namespace wp
