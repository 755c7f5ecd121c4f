#include "cycle/MusicManager.h"

#include <string>

#include "app/SettingKeys.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/store/Stores.h"

namespace wp {

WP_COMPONENT(MusicManager, t) {
    t.op("stopMusic", &MusicManager::stopMusic).op("playMusic", &MusicManager::playMusic);
}

MusicManager* MusicManager::instance() {
    return liveOrFirstFound();
}

void MusicManager::keep() {
    if (World::exists()) World::current().scenes().dontDestroyOnLoad(&gameObject());
}

void MusicManager::awake() {
    if (!claimInstance()) return;
    musicPlayer = getComponent<SoundSource>();
    if (!musicPlayer) Log::write("MusicManager: no SoundSource on " + gameObject().path());
    if (SoundSource* s = musicPlayer.get()) s->setGroup(SoundSource::Group::Music);
    // With the music switched off it never starts, so not even its first instant is heard.
    if (Stores::familyPrefs().getInt(std::string(key::Music)) == 1) {
        stopMusic();
        return;
    }
    if (SoundSource* s = musicPlayer.get()) s->play();
    musicStatus = true;
}

// See MainAppManager::start for why the object is kept here and not in awake.
void MusicManager::start() {
    if (Instance == this) keep();
}

SoundSource* MusicManager::player() {
    // The stored source may have gone with its object; this player's own one serves then.
    if (!musicPlayer) musicPlayer = getComponent<SoundSource>();
    return musicPlayer.get();
}

void MusicManager::stopMusic() {
    musicStatus = false;
    if (SoundSource* s = player()) s->stop();
}

void MusicManager::playMusic() {
    if (SoundSource* s = player()) s->play();
    musicStatus = true;
}

}  // namespace wp
