/*
 * Writes a fixed set of starting preferences, reads one back by name, or wipes the store, holding
 * no state of its own.
 */
#include "unused/CreateValues.h"

#include "app/SettingKeys.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/store/Stores.h"

namespace wp {

WP_COMPONENT(CreateValues, t) {
    t.op("createDefaultValues", &CreateValues::createDefaultValues)
        .op("deleteValues", &CreateValues::deleteValues);
}

void CreateValues::createDefaultValues() {
    PreferenceStore& prefs = Stores::prefs();
    prefs.setInt(std::string(key::Level), 1);
    prefs.setInt(std::string(key::Music), 0);
    prefs.setInt(std::string(key::Board1), 1);
    prefs.setInt(std::string(key::Board2), 2);
    prefs.setInt(std::string(key::Board3), 2);
    prefs.setInt(std::string(key::Board4), 2);
}

std::int32_t CreateValues::getValues(const std::string& name) const {
    return Stores::prefs().getInt(name);
}

// Clears the whole store, not just the six keys written above, so the stored pet goes too.
void CreateValues::deleteValues() {
    Log::write("delete the values");
    Stores::prefs().deleteAll();
}

}  // namespace wp
