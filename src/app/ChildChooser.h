#pragma once
// The chooser that opens the game when brothers and sisters share it: one big card per child
// ("Child0".."Child3") in the child's colour, with the child's pet standing on it and the
// name on a plate under it, so a child who cannot read yet finds their own by pet and
// colour. A tap opens that child's files and goes on as a start would: the pet choice on the
// child's first run, the main menu after that; the pop of the tap is followed by the pet
// saying its name. The scene's voice asks "Who is playing?" as it opens.
//
//   {"type": "ChildChooser", "cards": ["Child0", "Child1", "Child2", "Child3"]}
//   a card: {"type": "TouchButton", "target": "Chooser", "component": "ChildChooser",
//            "operation": "choose", "intArg": 0}, children "Pet" and "Plate" (pictures)
//            and "Name" (text)
//
// The cards of children the family does not have stay hidden; the others share the width of
// the screen, smaller when there are four.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"

namespace wp {

class ChildChooser : public Component {
  public:
    std::vector<ObjectRef> cards;

    void start() override;
    void choose(int child);

    // The picture of pet 0..3 standing on a card, or the paw of a child without a pet yet.
    static std::string petPicture(int pet);
    // The card picture of colour 0..ChildProfiles::kColours-1.
    static std::string cardPicture(int colour);

  private:
    bool chosen_ = false;
};

}  // namespace wp
