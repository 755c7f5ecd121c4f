#pragma once
// The pet-choice and settings screens as the game ships them, built from their scene files
// in the app test world: stored settings of its own, every clip and message recorded.
#include <string>
#include <vector>

#include "app/AppFixture.h"
#include "app/TouchButton.h"
#include "engine/content/ContentSceneSource.h"
#include "engine/core/Log.h"
#include "engine/render/AnimationPlayer.h"
#include "settings/FirstSettingsScript.h"

namespace wp::test {

class PetScreenFixture : public AppFixture {
  protected:
    static constexpr const char* kPets[4] = {"Coda", "Luna", "Patch", "Rusty"};

    // Presses a world button the way a finger does (only when it is on screen).
    static void press(const std::string& name) {
        GameObject* o = obj(name);
        ASSERT_TRUE(o && o->activeInHierarchy()) << name << " is not on screen";
        o->getComponent<TouchButton>()->click();
    }
    // Where pet i stands in the carousel, in screen widths from the middle.
    static float place(int pet) {
        GameObject* o = obj(kPets[pet]);
        return o->localPosition().x / FirstSettingsScript::screenWidth(*o);
    }
    static std::vector<float> places() {
        std::vector<float> out;
        for (int i = 0; i < 4; ++i) out.push_back(place(i));
        return out;
    }
    static std::string state(int pet) {
        return obj(std::string(kPets[pet]) + "Pet")
            ->getComponent<AnimationPlayer>()
            ->currentState();
    }
    // The clips the screen's voice said since the last clearEvents().
    std::vector<std::string> said(const std::string& source = "SettingsAudio") const {
        std::vector<std::string> out;
        for (auto& e : events("audio", "source", source)) out.push_back(e["clip"]);
        return out;
    }
    void seconds(double s) { frames(int(s * 60 + 0.5)); }

    static void storePet(int pet) { Stores::saves().saveInt("currentCharacter", pet); }
    static std::optional<std::int32_t> storedPet() {
        return Stores::saves().exists("currentCharacter")
                   ? Stores::saves().loadInt("currentCharacter")
                   : std::nullopt;
    }
};

}  // namespace wp::test
