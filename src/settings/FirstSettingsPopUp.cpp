/*
 * Lays out the four pets and their houses over three world slots, then moves two neighbouring
 * pairs by one slot for each arrow tap. After awake, and after each move, the pets below petNum
 * belong in the left slot, petNum in the middle and the rest on the right; moveRight and moveLeft
 * depend on this and send only the leaving and the arriving pair. petNum is static, so awake has
 * to reset it to match the fresh layout. Pieces that can't be found are held as empty references
 * and skipped.
 */
#include "settings/FirstSettingsPopUp.h"

#include "app/SceneNames.h"
#include "engine/content/Prefab.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "settings/FirstSettingsScript.h"
#include "settings/SettingsAudio.h"

namespace wp {

WP_COMPONENT(FirstSettingsPopUp, t) {
    t.field("spriteList", &FirstSettingsPopUp::spriteList)
        .field("objects", &FirstSettingsPopUp::objects)
        .op("moveRight", &FirstSettingsPopUp::moveRight)
        .op("moveLeft", &FirstSettingsPopUp::moveLeft)
        .op("closeSettings", &FirstSettingsPopUp::closeSettings);
}

namespace {
constexpr float kHouseY = 3.6f, kHouseMovedY = 3.8f;
constexpr float kPetY = 2.6f;
constexpr float kPetLeftOfHouse = 0.5f;
constexpr int kOrder = 3;

void setShown(const Ref<GameObject>& obj, bool shown) {
    if (GameObject* o = obj.get()) o->setActive(shown);
}

SpriteRenderer* spriteOn(GameObject& obj) {
    auto* s = obj.getComponent<SpriteRenderer>();
    return s ? s : obj.addComponent<SpriteRenderer>();
}
}  // namespace

// Guards only the upper end, so index must not be negative. A missing entry is logged and gives an
// empty path, which lets the rest of the layout go on.
std::string FirstSettingsPopUp::picture(int index) const {
    if (index < int(spriteList.size())) return spriteList[index];
    Log::write("FirstSettingsPopUp on " + gameObject().path() + ": spriteList has no entry " +
               std::to_string(index));
    return {};
}

void FirstSettingsPopUp::awake() {
    // A copy removes its object, but still lays out what it finds, as the first one does.
    claimInstance();
    // The layout below always puts pet 0 in the middle, so the count starts there too,
    // also when the pop-up is opened again in the same run.
    petNum = 0;

    for (int i = 0; i < 4; ++i) {
        character[i] = GameObject::find(kPetNames[i]);
        if (!character[i]) Log::write(std::string("FirstSettingsPopUp: no pet ") + kPetNames[i]);
    }
    leftBtn = GameObject::find("ArrowPreviousBtn");
    rightBtn = GameObject::find("ArrowNextBtn");
    if (!leftBtn || !rightBtn) Log::write("FirstSettingsPopUp: an arrow is missing");
    setShown(leftBtn, false);

    GameObject& self = gameObject();
    currentPetText = self.findChild("CurrentPetText");
    // With no template named, or none that can be made, a bare child takes its place, so the code
    // below has a caption to dress either way.
    GameObject* caption = objects.empty() ? nullptr : Prefab::instantiate(objects, &self);
    if (!caption) caption = self.createChild("chooseText");
    caption->setName("chooseText");
    SpriteRenderer* cs = spriteOn(*caption);
    cs->setPicture(picture(kCaptionPicture));
    cs->layer = kLayer;
    cs->order = kOrder;
    caption->setPosition({5.26f, 6.18f, -2});
    caption->setLocalScale({0.8f, 0.8f, 0});
    chooseText = caption;

    for (int i = 0; i < 4; ++i) {
        // Pet 0 has slot 1, so x is 5.26; pets 1 to 3 have slot 2 and wait together at 18.22.
        const float x = boardPos[boardNum[i]];
        GameObject* h = self.createChild("button" + std::to_string(i));
        SpriteRenderer* hs = h->addComponent<SpriteRenderer>();
        hs->setPicture(picture(kFirstHousePicture + i));
        hs->layer = kLayer;
        hs->order = kOrder;
        h->setPosition({x, kHouseY, -2});
        h->setName("house" + std::to_string(i));
        house[i] = h;
        if (GameObject* pet = character[i].get()) {
            pet->setPosition({x - kPetLeftOfHouse, kPetY, -3});
            if (auto* ps = pet->getComponent<SpriteRenderer>()) ps->visible = true;
            // From here on the pet no longer answers to its name in kPetNames; later code must
            // reach it through character.
            pet->setName("pet" + std::to_string(i));
        }
    }
    markOwnPet();
}

// No pet stored yet counts as pet 0, as on the settings screen.
void FirstSettingsPopUp::markOwnPet() {
    setShown(currentPetText, FirstSettingsScript::storedPet().value_or(0) == petNum);
}

// House and pet are sent off together for the same time, the pet kept half a unit left of its
// house: for the middle slot the house goes to x 5.26 and the pet to 4.76.
void FirstSettingsPopUp::moveHome(int pet, float houseX) {
    if (GameObject* h = house[pet].get())
        Tweens::moveTo(h, {{"position", Vec3{houseX, kHouseMovedY, 0}}, {"time", 1}});
    if (GameObject* p = character[pet].get())
        Tweens::moveTo(p, {{"position", Vec3{houseX - kPetLeftOfHouse, kPetY, 0}}, {"time", 1}});
}

void FirstSettingsPopUp::moveRight() {
    // Keeps petNum - 1 a valid index. From petNum 2, pet 2 goes to 18.22, pet 1 comes to 5.26 and
    // petNum becomes 1.
    if (petNum <= 0) return;
    moveHome(petNum, boardPos[2]);
    moveHome(petNum - 1, boardPos[1]);
    --petNum;
    SettingsAudio::playNames(petNum);
    markOwnPet();
    // Arriving at 2 from this side means pet 3 was just left, so there is a next pet again.
    if (petNum == 0)
        setShown(leftBtn, false);
    else if (petNum == 2)
        setShown(rightBtn, true);
}

void FirstSettingsPopUp::moveLeft() {
    // Pet 3 is the last; beyond this check petNum + 1 is at most 3 and fits the arrays.
    if (petNum > 2) return;
    moveHome(petNum, boardPos[0]);
    moveHome(petNum + 1, boardPos[1]);
    ++petNum;
    SettingsAudio::playNames(petNum);
    markOwnPet();
    if (petNum == 1)
        setShown(leftBtn, true);
    else if (petNum == 3)
        setShown(rightBtn, false);
}

void FirstSettingsPopUp::closeSettings() {
    World::current().scenes().loadScene(std::string(scene::MainMenu));
}

}  // namespace wp
