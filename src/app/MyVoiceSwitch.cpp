/*
 * Stores one flag in the family preferences and passes its state to Recordings.
 */
#include "app/MyVoiceSwitch.h"

#include <string>

#include "app/SettingKeys.h"
#include "engine/audio/Recordings.h"
#include "engine/core/Log.h"
#include "engine/store/Stores.h"

namespace wp {

// The flag records "off", so any stored value but 1 counts as on.
bool MyVoiceSwitch::on() {
    return Stores::familyPrefs().getInt(std::string(key::MyVoiceOff)) != 1;
}

void MyVoiceSwitch::set(bool on) {
    Stores::familyPrefs().setInt(std::string(key::MyVoiceOff), on ? 0 : 1);
    Recordings::instance().setInUse(on);
    Log::write(on ? "Recordings switched on" : "Recordings switched off");
}

void MyVoiceSwitch::applyKept() {
    Recordings::instance().setInUse(on());
}

}  // namespace wp
