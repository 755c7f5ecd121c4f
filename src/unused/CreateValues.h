#pragma once
// Helpers over the preference store for controls to call. No screen calls them: a fresh
// install keeps every key absent (level 0, music on) until the settings screen writes one.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"

namespace wp {

class CreateValues : public Component {
  public:
    // "level" 1, "music" 0, "board1" 1, "board2".."board4" 2.
    void createDefaultValues();
    // The integer preference under `name` (0 when absent).
    std::int32_t getValues(const std::string& name) const;
    // Deletes every preference.
    void deleteValues();
};

}  // namespace wp
