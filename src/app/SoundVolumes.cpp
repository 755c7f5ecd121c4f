/*
 * Gives each sound group its own key in the family preferences; set and applyKept both pass
 * through kept() before reaching SoundSource.
 */
#include "app/SoundVolumes.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/SettingKeys.h"
#include "engine/store/Stores.h"

namespace wp {

namespace {

std::string keyOf(SoundSource::Group g) {
    switch (g) {
        case SoundSource::Group::Music:
            return std::string(key::MusicVolume);
        case SoundSource::Group::Voice:
            return std::string(key::VoiceVolume);
        case SoundSource::Group::Effects:
            break;
    }
    return std::string(key::EffectsVolume);
}

}  // namespace

float SoundVolumes::kept(Group g) {
    const std::string k = keyOf(g);
    if (!Stores::familyPrefs().hasKey(k)) return 1.0f;
    return float(std::clamp(Stores::familyPrefs().getInt(k), 0, 100)) / 100.0f;
}

void SoundVolumes::set(Group g, float v) {
    // std::clamp lets NaN through and lround has no defined result for it, so a non-finite volume
    // becomes full.
    v = std::isfinite(v) ? std::clamp(v, 0.f, 1.f) : 1.f;
    Stores::familyPrefs().setInt(keyOf(g), static_cast<std::int32_t>(std::lround(v * 100)));
    // Applies the stored whole percent, not v, so the next start sounds the same: 0.456 is kept as
    // 46 and applied as 0.46.
    SoundSource::setGroupVolume(g, kept(g));
}

void SoundVolumes::applyKept() {
    for (Group g : {Group::Music, Group::Voice, Group::Effects})
        SoundSource::setGroupVolume(g, kept(g));
}

}  // namespace wp
