#pragma once
// Mirrors the player-data record and saves or loads it on request (for controls to bind;
// nothing calls them yet). One per scene at a time; it is not kept across loads.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/SingleInstance.h"

namespace wp {

class KeySettings : public Component, public SingleInstance<KeySettings> {
  public:
    float health = 0;
    std::int32_t level = 0;

    // The data folder's "playerInfo.dat".
    static std::string playerDataFile();

    // Writes health and level into the file, replacing what it held.
    void save();
    // Reads the file into health and level; no file, or one that holds no player data,
    // leaves both as they are.
    void load();

    void awake() override;
};

}  // namespace wp
