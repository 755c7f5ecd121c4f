#pragma once
// Shows the chosen pet out of four pet objects laid out in the scene (only the chosen one is
// active) and makes it react to the answers: "Yes" on "CORRECTANSWER", "No" on
// "WRONGANSWER", "Munch" on "MUNCHANSWER". A new answer switches the state at once, cutting
// the one before short. "CHARCTERCHANGED" reads the choice again and shows that pet.
//
//   {"type": "CharacterController",
//    "characters": ["MenuPet/Coda", "MenuPet/Luna", "MenuPet/Patch", "MenuPet/Rusty"]}
//
// Each pet object carries an AnimationPlayer (on itself or below it) with the pet's set.
#include <cstdint>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Ref.h"
#include "rewards/PetReactions.h"

namespace wp {

class CharacterController : public PetReactions {
  public:
    std::vector<ObjectRef> characters;  // by pet index, four of them
    std::int32_t currentCharacter = 0;  // the pet shown

    void OnChangeCharacter();

    void start() override;
    void onEnable() override;
    void onDisable() override;

  private:
    // Shows the stored pet, or `whenAbsent` when none is stored (nothing is written).
    void showPet(std::int32_t whenAbsent);
    void listen();

    bool started_ = false;
};

}  // namespace wp
