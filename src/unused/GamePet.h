#pragma once
// Four pet objects laid out in the scene, of which only the one numbered by the preference
// "pet" (1..4) is drawn; the objects stay active, only their drawing changes. petCorrect and
// petWrong play "Yes" and "No" on that pet, for a control or an animation event to call.
// Any other "pet" value (nothing in the game writes it, so it reads as 0) leaves the scene's
// own layout and makes both calls do nothing.
//
//   {"type": "GamePet", "character": ["Pets/Coda", "Pets/Luna", "Pets/Patch", "Pets/Rusty"],
//    "anim": "Pets/Coda", "anim2": "Pets/Luna", "anim3": "Pets/Patch", "anim4": "Pets/Rusty"}
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"

namespace wp {

class GamePet : public Component {
  public:
    std::vector<ObjectRef> character = std::vector<ObjectRef>(4);  // slot 0: pet number 1
    ObjectRef anim, anim2, anim3, anim4;  // objects of the players of pet numbers 1..4
    std::int32_t petNum = 0;

    void petCorrect();
    void petWrong();

    void start() override;

  private:
    void play(const char* state);
};

}  // namespace wp
