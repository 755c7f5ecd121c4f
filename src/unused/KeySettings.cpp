/*
 * Copies two values between this component and a record file, in whichever direction is asked for;
 * neither happens by itself, so changes last only if save is called.
 */
#include "unused/KeySettings.h"

#include <string>

#include "app/PlayerData.h"
#include "app/SettingKeys.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/platform/Platform.h"
#include "engine/store/RecordFile.h"

namespace wp {

WP_COMPONENT(KeySettings, t) {
    t.field("health", &KeySettings::health)
        .field("level", &KeySettings::level)
        .op("save", &KeySettings::save)
        .op("load", &KeySettings::load);
}

void KeySettings::awake() {
    claimInstance();
}

// The data folder path ends with a separator, so the name lands inside the folder.
std::string KeySettings::playerDataFile() {
    return Platform::dataFolder() + std::string(key::PlayerInfoFile);
}

void KeySettings::save() {
    // Built fresh rather than loaded first, so nothing from the earlier file is merged in.
    PlayerData data;
    data.health = health;
    data.level = level;
    RecordFile::save(playerDataFile(), data);
}

void KeySettings::load() {
    // Both values are assigned only when a record was read, so a failed load changes neither.
    if (auto data = RecordFile::load<PlayerData>(playerDataFile())) {
        health = data->health;
        level = data->level;
    }
}

}  // namespace wp
