/*
 * Switches the caption object on at awake, and does nothing when none is set.
 */
#include "rewards/PetScript.h"

#include "engine/core/GameObject.h"

namespace wp {

WP_COMPONENT(PetScript, t) {
    t.field("currentPetText", &PetScript::currentPetText);
}

void PetScript::awake() {
    if (GameObject* caption = currentPetText.get()) caption->setActive(true);
}

}  // namespace wp
