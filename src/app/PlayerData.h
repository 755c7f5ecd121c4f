#pragma once
// The player-data record kept in "playerInfo.dat": the two fields in this order.
#include <cstdint>

namespace wp {

struct PlayerData {
    static constexpr const char* recordType = "PlayerData";
    float health = 0.0f;
    std::int32_t level = 0;

    template <class V>
    void fields(V& v) {
        v("health", health);
        v("level", level);
    }
};

}  // namespace wp
