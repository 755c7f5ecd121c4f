#pragma once
// Shows the chosen pet on one pet object, swapping in that pet's picture and animation set,
// and makes it react to the answers: "Yes" on "CORRECTANSWER", "No" on "WRONGANSWER",
// "Munch" on "MUNCHANSWER", each cutting the one before short. With no pet stored yet it
// stores pet 0. In "GameScene" the pet is a sprite; in any other scene a UI Image.
//
//   {"name": "Pet", "components": [
//     {"type": "SpriteRenderer"},
//     {"type": "CharacterController2", "character": "Pet",
//      "CharSprites": ["pictures/pets/coda", ...], "CharAnimator": ["animations/coda", ...]},
//     {"type": "AnimationPlayer"}]}
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Ref.h"
#include "rewards/PetReactions.h"

namespace wp {

class CharacterController2 : public PetReactions {
  public:
    ObjectRef character;                    // the object that shows the pet
    std::vector<std::string> CharSprites;   // picture of each pet, by index
    std::vector<std::string> CharAnimator;  // animation set of each pet, by index
    std::int32_t currentCharacter = 0;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
};

}  // namespace wp
