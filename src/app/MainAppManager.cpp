#include "app/MainAppManager.h"

#include "app/MyVoiceSwitch.h"
#include "app/PlaySettings.h"
#include "app/SoundVolumes.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"

namespace wp {

WP_COMPONENT(MainAppManager, t) {
    t.field("levelNumber", &MainAppManager::levelNumber)
        .field("activeScreen", &MainAppManager::activeScreen)
        .op("setLevel", &MainAppManager::setLevel)
        .op("setScene", &MainAppManager::setScene);
}

void MainAppManager::awake() {
    claimInstance();
    // The grown-ups' volumes hold from the first sound on.
    if (Instance == this) {
        SoundVolumes::applyKept();
        MyVoiceSwitch::applyKept();
        PlaySettings::applyKept();
    }
}

// Kept from the first frame rather than from awake: taking a root out of a scene while that
// scene is still waking its roots would leave the next root asleep. The start scene also
// marks this object "keep", which keeps it as soon as the scene is live.
void MainAppManager::start() {
    if (Instance != this) return;
    World::current().scenes().dontDestroyOnLoad(&gameObject());
}

}  // namespace wp
