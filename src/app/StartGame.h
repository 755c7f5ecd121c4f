#pragma once
// The start scene's one decision: with more than one child the chooser comes first; then a
// child's first launch goes to the pet choice, every later one straight to the main menu.
// The "Start" entry of the child's save file marks a launch. In a family of several, the
// first run lasts until the child picks a pet ("PetToChoose" until then): leaving the pet
// choice early brings it back at their next launch.
//
// Start-up order: the start scene's first frame goes out before anything heavy happens.
// Only after it has been presented does StartGame wake the objects it was given (the music,
// kept inactive in the file) and begin loading the next scene.
//
//   {"type": "StartGame", "wakeAfterFirstFrame": ["MusicManager"]}
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Routine.h"

namespace wp {

class StartGame : public Component {
  public:
    std::vector<ObjectRef> wakeAfterFirstFrame;

    void awake() override;

    // Where the child now playing goes: the pet choice the first time (marking the launch)
    // and, in a family of several, until a pet is picked; the main menu after that.
    static std::string_view firstScene();

  private:
    Routine afterFirstFrame(std::string_view next);
};

}  // namespace wp
