/*
 * Keeps one of several scene objects active, picked by a stored index, and plays states on its
 * animation player. The first frame shows the pet and then begins listening; a later change
 * message runs the same selection again. Both paths end by replacing the inherited player, which
 * the answer handlers use, so reactions go to the pet now shown.
 */
#include "rewards/CharacterController.h"

#include <string>

#include "app/Messages.h"
#include "app/SettingKeys.h"
#include "engine/bus/MessageBus.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/AnimationPlayer.h"
#include "engine/store/Stores.h"

namespace wp {

WP_COMPONENT(CharacterController, t) {
    t.field("characters", &CharacterController::characters)
        .op("OnCorrectAnswer", &CharacterController::OnCorrectAnswer)
        .op("OnWrongAnswer", &CharacterController::OnWrongAnswer)
        .op("OnMunchAnswer", &CharacterController::OnMunchAnswer)
        .op("OnChangeCharacter", &CharacterController::OnChangeCharacter);
}

void CharacterController::start() {
    showPet(0);
    started_ = true;
    listen();
}

// Listening starts with the first frame; a controller switched off and on again listens
// again, so a pet that was hidden for a while still reacts.
void CharacterController::onEnable() {
    if (started_) listen();
}

void CharacterController::listen() {
    MessageBus::add(msg::CharacterChanged, this, &CharacterController::OnChangeCharacter);
    listenToAnswers();
}

void CharacterController::onDisable() {
    MessageBus::remove(msg::CharacterChanged, this, &CharacterController::OnChangeCharacter);
    stopListeningToAnswers();
}

void CharacterController::showPet(std::int32_t whenAbsent) {
    const std::string name(key::CurrentCharacter);
    std::int32_t pet = whenAbsent;
    if (Stores::saves().exists(name)) pet = Stores::saves().loadInt(name).value_or(-1);
    // A stored value that can't be read arrives here as -1. With four pets, -1, 4 or an index
    // whose object is gone all fall back to pet 0.
    if (pet < 0 || pet >= int(characters.size()) || !characters[pet]) {
        Log::write("CharacterController on " + gameObject().path() + ": no pet " +
                   std::to_string(pet) + "; showing pet 0");
        pet = 0;
    }
    currentCharacter = pet;
    for (auto& c : characters)
        if (GameObject* o = c.get()) o->setActive(false);
    // Cleared before the early return, so answers play nothing when there is no pet to show, not
    // even on the one just hidden.
    anim = nullptr;
    if (characters.empty() || !characters[pet]) return;
    GameObject* shown = characters[pet].get();
    shown->setActive(true);
    anim = shown->getComponentInChildren<AnimationPlayer>(true);
    play("Blink");
}

void CharacterController::OnChangeCharacter() {
    // The fallback differs from the one at start: with nothing stored, this shows pet 1.
    showPet(1);
}

}  // namespace wp
