/*
 * Reads and writes the play preferences and hands the scanning state and pace to KeyFocus. The
 * setters for scanning and pace only store; KeyFocus learns of a change at the next applyKept.
 */
#include "app/PlaySettings.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/SettingKeys.h"
#include "engine/core/Log.h"
#include "engine/input/KeyFocus.h"
#include "engine/store/Stores.h"

namespace wp {

namespace {

int kept(std::string_view key) {
    return Stores::prefs().getInt(std::string(key));
}

}  // namespace

bool PlaySettings::scanning() {
    return kept(key::Scanning) == 1;
}

void PlaySettings::setScanning(bool on) {
    Stores::prefs().setInt(std::string(key::Scanning), on ? 1 : 0);
    Log::write(on ? "Switch scanning on" : "Switch scanning off");
}

// A stored 0 means no pace was kept, so it gives the default rather than the clamped minimum.
double PlaySettings::scanSeconds() {
    const int tenths = kept(key::ScanTenths);
    if (tenths == 0) return kScanSeconds;
    return std::clamp(tenths / 10.0, kFastestScan, kSlowestScan);
}

// Stored as whole tenths: 1.26 s becomes 13 and reads back as 1.3 s.
void PlaySettings::setScanSeconds(double seconds) {
    const int tenths = int(std::lround(std::clamp(seconds, kFastestScan, kSlowestScan) * 10));
    Stores::prefs().setInt(std::string(key::ScanTenths), tenths);
}

bool PlaySettings::calm() {
    return kept(key::Calm) == 1;
}

void PlaySettings::setCalm(bool on) {
    Stores::prefs().setInt(std::string(key::Calm), on ? 1 : 0);
    Log::write(on ? "Calm mode on" : "Calm mode off");
}

// Leaves the preference untouched, so applyKept can resume scanning.
void PlaySettings::pauseScanning() {
    KeyFocus::instance().setScanning(false, scanSeconds());
}

void PlaySettings::applyKept() {
    KeyFocus::instance().setScanning(scanning(), scanSeconds());
}

}  // namespace wp
