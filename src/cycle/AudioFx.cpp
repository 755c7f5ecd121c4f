/*
 * Plays effect clips by content path: the public calls hand their path to playInto, which loads
 * the clip into a static slot and starts it on the source that awake() last stored.
 */
#include "cycle/AudioFx.h"

#include "engine/content/ContentLoader.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"

namespace wp {

WP_COMPONENT(AudioFx, t) {
    (void)t;
}

namespace {
// Without a sound source the clip is still loaded into its slot but nothing plays, so callers need
// no check.
void playInto(std::shared_ptr<const Clip>& slot, std::string_view path) {
    slot = ContentLoader::instance().clip(path);
    if (SoundSource* s = AudioFx::audioFx.get()) s->play(slot);
}
}  // namespace

void AudioFx::awake() {
    audioFx = getComponent<SoundSource>();
    if (!audioFx) Log::write("AudioFx: no SoundSource on " + gameObject().path());
}

void AudioFx::playCorrectAudio() {
    playInto(correctFx, "audio/fx/correct");
}
void AudioFx::playWrongAudio() {
    playInto(wrongFx, "audio/fx/wrong");
}
void AudioFx::play(std::string_view clip) {
    playInto(other, clip);
}
void AudioFx::munchingFx() {
    playInto(munching, "audio/fx/eating");
}
void AudioFx::flipFx() {
    playInto(flip, "audio/fx/flip-card");
}
void AudioFx::popFx() {
    playInto(pop, "audio/fx/popbutton");
}

}  // namespace wp
