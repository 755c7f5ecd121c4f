#pragma once
// The voice of the children's chooser and the pet-choice, settings and games-menu screens:
// one sound source, so a pet's name cuts off the instructions and the praise for a pick cuts
// off a name. Every call loads its clip at the call (the content loader keeps it cached) and
// plays it at once.
//
// At creation it takes its object's SoundSource and, 0.3 s later, plays the clip set on that
// source in the scene (the instructions: "audio/questions/select-your-player").
//
//   {"name": "SettingsAudio",
//    "components": [{"type": "SoundSource", "clip": "audio/questions/select-your-player"},
//                   {"type": "SettingsAudio"}]}
#include <memory>
#include <string_view>

#include "engine/audio/Clip.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace wp {

class SettingsAudio : public Component {
  public:
    // The pets by index, as "currentCharacter" stores them; each name is also its clip
    // "audio/questions/" + name.
    static constexpr int kPetCount = 4;
    static constexpr std::string_view petNames[kPetCount] = {"coda", "luna", "patch", "rusty"};
    static constexpr float kInstructionDelay = 0.3f;

    static inline Ref<SoundSource> audioPlayer;
    static inline std::shared_ptr<const Clip> instructions, namesAudio, goodChoiceAudio;

    // The name of pet `num` (0..3); any other number says nothing, with a log line.
    static void playNames(int num);
    // "audio/questions/good-choice-cute-pet", on a pick.
    static void goodChoice();
    // "audio/questions/select-your-player".
    static void playInstructions();

    void awake() override;

  private:
    Routine sayWhatTheSceneSet();

    std::shared_ptr<const Clip> sceneClip_;
};

}  // namespace wp
