#pragma once
// The pet choice: a carousel of the four pets, one in the middle at a time, with a previous
// and a next arrow. Each pet's name is spoken as it slides in; a pick stores the pet under
// "currentCharacter", praises it, plays the pet's "Yes" and, in "ChoosePet", goes on to the
// main menu 3 s later through the loading screen. The settings screen uses it for its picks.
//
// The pets sit side by side at local x 0 (the middle) in the scene; at the first frame those
// before the one stored go 1.5 screen widths to the left and those after it to the right.
// A screen width is measured in the carousel's own units: world units of the camera for
// sprites, canvas units for a carousel on a canvas.
//
//   {"name": "Carousel", "prefab": "prefabs/PetCarousel",
//    "components": [{"type": "FirstSettingsScript",
//                    "character": ["Carousel/Coda", "Carousel/Luna", ...],
//                    "charAnims": ["Carousel/Coda/CodaPet", ...],
//                    "leftBtn": "ArrowPreviousBtn", "rightBtn": "ArrowNextBtn",
//                    "currentText": "ChosenText"}]}
//
// Operations for controls: moveRight (the previous arrow), moveLeft (the next arrow),
// selectCharacter (int: the pet), characterChosen (int: the pet).
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Routine.h"

namespace wp {

class AnimationPlayer;

class FirstSettingsScript : public Component {
  public:
    static constexpr float kOffScreen = 1.5f;  // screen widths from the middle
    static constexpr float kSlideTime = 1.0f;
    static constexpr float kMenuDelay = 3.0f;

    // Set in the scene.
    std::vector<ObjectRef> character;  // the pets in index order, children of the carousel
    std::vector<ObjectRef> charAnims;  // the objects of their AnimationPlayers, in index order
    ObjectRef leftBtn, rightBtn;       // the previous and the next arrow
    ObjectRef currentText;             // the caption marking the chosen pet

    // The pet in the middle of the carousel; kept for the whole run, set again at each start.
    static inline std::int32_t petNum = 0;

    void moveRight();
    void moveLeft();
    void selectCharacter(int charNum);
    void characterChosen(int characterNumber);

    void start() override;

    // Shared with the settings screen's carousel.
    // The pet stored under "currentCharacter"; nullopt when there is none. A value that
    // names no pet (a damaged save file) reads as 0, with a log line.
    static std::optional<std::int32_t> storedPet();
    // The screen's width in the units of `piece`'s parent (canvas or world units).
    static float screenWidth(const GameObject& piece);
    // Puts the pets before `middle` off to the left and those after it off to the right,
    // at once; the middle one keeps its place.
    static void placePets(const std::vector<ObjectRef>& pets, int middle);
    // Slides a pet to local x over kSlideTime with quadratic ease-out.
    static void slidePet(const std::vector<ObjectRef>& pets, int index, float widths);
    static bool isChoiceScreen();

  private:
    void refreshCaption();
    AnimationPlayer* animOf(int index) const;
    Routine goToMainMenu();

    bool leaving_ = false;
};

}  // namespace wp
