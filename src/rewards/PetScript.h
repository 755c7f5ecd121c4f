#pragma once
// Shows the current-pet caption when its screen opens.
//
//   {"type": "PetScript", "currentPetText": "ChooseCharactersPanel/CurrentPetText"}
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"

namespace wp {

class PetScript : public Component {
  public:
    ObjectRef currentPetText;

    void awake() override;
};

}  // namespace wp
