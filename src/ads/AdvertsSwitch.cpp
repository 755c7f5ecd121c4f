/*
 * Stores the switch as one integer in the family preferences; only a stored 1 reads as off, so any
 * other value means on.
 */
#include "ads/AdvertsSwitch.h"

#include <string>

#include "app/SettingKeys.h"
#include "engine/core/Log.h"
#include "engine/store/Stores.h"

namespace wp {

bool AdvertsSwitch::off() {
    return Stores::familyPrefs().getInt(std::string(key::AdvertsOff)) == 1;
}

void AdvertsSwitch::setOff(bool off) {
    Stores::familyPrefs().setInt(std::string(key::AdvertsOff), off ? 1 : 0);
    Log::write(off ? "Adverts switched off" : "Adverts switched on");
}

}  // namespace wp
