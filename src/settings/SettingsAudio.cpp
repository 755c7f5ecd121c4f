#include "settings/SettingsAudio.h"

#include <string>

#include "engine/content/ContentLoader.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"

namespace wp {

WP_COMPONENT(SettingsAudio, t) {
    (void)t;
}

namespace {
void playInto(std::shared_ptr<const Clip>& slot, const std::string& path) {
    slot = ContentLoader::instance().clip(path);
    if (SoundSource* s = SettingsAudio::audioPlayer.get()) s->play(slot);
}
}  // namespace

void SettingsAudio::playNames(int num) {
    if (num < 0 || num >= kPetCount) {
        Log::write("SettingsAudio: no pet " + std::to_string(num) + " to name");
        return;
    }
    playInto(namesAudio, "audio/questions/" + std::string(petNames[num]));
}

void SettingsAudio::goodChoice() {
    playInto(goodChoiceAudio, "audio/questions/good-choice-cute-pet");
}

void SettingsAudio::playInstructions() {
    playInto(instructions, "audio/questions/select-your-player");
}

void SettingsAudio::awake() {
    audioPlayer = getComponent<SoundSource>();
    if (!audioPlayer) Log::write("SettingsAudio: no SoundSource on " + gameObject().path());
    // Taken now: a name said before the wait is over becomes the source's clip.
    sceneClip_ = audioPlayer ? audioPlayer->clip : nullptr;
    startRoutine(sayWhatTheSceneSet());
}

Routine SettingsAudio::sayWhatTheSceneSet() {
    co_await wait(kInstructionDelay);
    // A scene that sets no clip has nothing to say (and must not cut off a name).
    if (SoundSource* s = getComponent<SoundSource>(); s && sceneClip_) s->play(sceneClip_);
}

}  // namespace wp
