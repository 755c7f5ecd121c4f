#pragma once
// The background-music player, one per process, on the kept scene object "MusicManager"
// (other scenes find it by that name to turn the music down in a game and up again on the
// game menu). The tune, its looping and its volume are set on that object's SoundSource.
// The music plays from launch unless the preference "music" is 1.
#include "engine/audio/SoundSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SingleInstance.h"

namespace wp {

class MusicManager : public Component, public SingleInstance<MusicManager> {
  public:
    // The live player; when there is none yet, the first one found among the loaded scenes
    // becomes it and is kept across scene loads. nullptr when there is none at all.
    static MusicManager* instance();

    static inline Ref<SoundSource> musicPlayer;
    // True while the music is meant to play (the ad scheduler reads it after an advert).
    bool musicStatus = false;

    void stopMusic();
    void playMusic();

    void awake() override;
    void start() override;

  private:
    SoundSource* player();
    void keep();
};

}  // namespace wp
