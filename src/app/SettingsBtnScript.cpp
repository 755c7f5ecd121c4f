/*
 * Registers "LoadSettings" as an operation a scene can call by name; it plays the pop sound, then
 * asks for the settings scene.
 */
#include "app/SettingsBtnScript.h"

#include <string>

#include "app/AudioManager.h"
#include "app/SceneNames.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"

namespace wp {

WP_COMPONENT(SettingsBtnScript, t) {
    t.op("LoadSettings", &SettingsBtnScript::LoadSettings);
}

void SettingsBtnScript::LoadSettings() {
    AudioManager::playPopButton();
    World::current().scenes().loadScene(std::string(scene::Settings));
}

}  // namespace wp
