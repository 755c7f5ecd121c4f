#pragma once
// The pets at home: a world-space browse of the four pets, each standing at the door of its
// house, three slots wide (left, middle, right; only the middle one is on screen). It lives
// on the main menu as a pop-up that a tap on the child's own pet opens; closeSettings goes
// back to the plain menu. It stores nothing itself: a pick on a pet goes through the
// FirstSettingsScript beside it.
//
// At creation it finds the pets "PRE_Dog01", "PRE_Cat01", "PRE_Cat02", "PRE_Dog02" and the
// arrows "ArrowPreviousBtn", "ArrowNextBtn" by name, makes the "choose" caption from the
// template `objects` and a house for each pet, and stands pet 0 in the middle with the
// others in the right slot. Its "CurrentPetText" (a star and "My pet!") shows while the pet
// in the middle is the child's own.
//
// Scene fields: "spriteList" (picture paths: entry 4 the caption, 13..16 the houses of
// pets 0..3), "objects" (the caption's prefab). Operations: moveRight (previous arrow),
// moveLeft (next arrow), closeSettings.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SingleInstance.h"

namespace wp {

class FirstSettingsPopUp : public Component, public SingleInstance<FirstSettingsPopUp> {
  public:
    static constexpr const char* kPetNames[4] = {"PRE_Dog01", "PRE_Cat01", "PRE_Cat02",
                                                 "PRE_Dog02"};
    // The sorting layer of the caption and the houses: in front of the menu's own pieces.
    static constexpr const char* kLayer = "Pieces";
    static constexpr int kCaptionPicture = 4;
    static constexpr int kFirstHousePicture = 13;

    // Set in the scene.
    std::vector<std::string> spriteList;
    std::string objects;

    // Set by the code.
    std::array<Ref<GameObject>, 4> character;
    std::array<Ref<GameObject>, 4> house;
    Ref<GameObject> chooseText;
    Ref<GameObject> leftBtn, rightBtn;
    Ref<GameObject> currentPetText;

    // The slot each pet starts in, and the world x of the three slots.
    static constexpr std::array<int, 4> boardNum = {1, 2, 2, 2};
    static constexpr std::array<float, 3> boardPos = {-7.36f, 5.26f, 18.22f};
    // The pet in the middle slot.
    static inline std::int32_t petNum = 0;

    void moveRight();
    void moveLeft();
    void closeSettings();

    void awake() override;

  private:
    std::string picture(int index) const;
    void moveHome(int pet, float houseX);
    void markOwnPet();
};

}  // namespace wp
