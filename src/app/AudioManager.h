#pragma once
// The button-sound service: one sound source for the whole process, the pop of every
// navigation button and the spoken name of each mini-game (each game's rules row names its
// clip; see cycle/GameRules.h). It lives on a kept object of the
// start scene; a copy in a later scene removes itself without touching the first one's state.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/Clip.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SingleInstance.h"

namespace wp {

class AudioManager : public Component, public SingleInstance<AudioManager> {
  public:
    static constexpr const char* kPopClip = "audio/fx/popbutton";

    // The live service; when there is none yet, the first one found among the loaded
    // scenes becomes it and is kept across scene loads. nullptr when there is none at all.
    static AudioManager* instance();

    static inline Ref<SoundSource> audioPlayer;
    static inline std::shared_ptr<const Clip> popClip;
    // Spoken game names by game number; made once per process.
    static std::map<std::int32_t, std::shared_ptr<const Clip>>& miniGamesAudioClip();
    // The routine prepared by the last playButtonAudio. It is not started: every game
    // opens by speaking its own name, and a second voice saying it too, a moment out of
    // step, would muddle the first words a child hears in the game.
    static inline Routine miniGameAudioCoroutine;

    // The content path of a mini-game's spoken name, by game number; nullptr for a number
    // no game has.
    static const char* gameNameClip(std::int32_t gameNumber);
    // Names the game of a game number (the games' rules rows do, as they register).
    static void nameGame(std::int32_t gameNumber, std::string_view clip);

    static void playPopButton();
    // Once the pop of a tap just played has ended, `clip` (a name said back to the one who
    // tapped), on the service's own source: it goes on through the scene change the tap
    // starts.
    static void playAfterPop(std::shared_ptr<const Clip> clip);
    // Prepares the game-button routine for a pressed game button (see above).
    void playButtonAudio(int buttonNumber);
    // The game-button routine: the pop, then, once it has played, the game's name.
    static Routine gameButtonRoutine(std::int32_t buttonNumber);

    void awake() override;
    void start() override;

  private:
    void keep();
    Routine afterPop(std::shared_ptr<const Clip> clip);
    static std::map<std::int32_t, std::string>& gameNames();
};

}  // namespace wp
