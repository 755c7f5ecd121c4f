/*
 * Moves a carousel of pets one step at a time and stores the pet that is picked. start() takes
 * petNum from the store and puts the other pets off screen; moveRight() and moveLeft() then slide
 * two pets, step petNum and switch the arrows at the ends. A pick is saved by characterChosen(),
 * and on the pet choice scene selectCharacter() also starts the delayed change to the main menu.
 * petNum is static, so all instances share it.
 */
#include "settings/FirstSettingsScript.h"

#include <string>

#include "app/Messages.h"
#include "app/SceneNames.h"
#include "app/SettingKeys.h"
#include "engine/bus/MessageBus.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/render/AnimationPlayer.h"
#include "engine/render/Camera.h"
#include "engine/render/ui/Canvas.h"
#include "engine/store/Stores.h"
#include "engine/tween/Tweens.h"
#include "settings/SettingsAudio.h"

namespace wp {

// The field names are the keys of the component's entry in the scene and the op names are what
// controls call, so a name changed here has to change there too.
WP_COMPONENT(FirstSettingsScript, t) {
    t.field("character", &FirstSettingsScript::character)
        .field("charAnims", &FirstSettingsScript::charAnims)
        .field("leftBtn", &FirstSettingsScript::leftBtn)
        .field("rightBtn", &FirstSettingsScript::rightBtn)
        .field("currentText", &FirstSettingsScript::currentText)
        .op("moveRight", &FirstSettingsScript::moveRight)
        .op("moveLeft", &FirstSettingsScript::moveLeft)
        .op("selectCharacter", &FirstSettingsScript::selectCharacter)
        .op("characterChosen", &FirstSettingsScript::characterChosen);
}

namespace {
constexpr int kLastPet = SettingsAudio::kPetCount - 1;

void setShown(const ObjectRef& obj, bool shown) {
    if (GameObject* o = obj.get()) o->setActive(shown);
}

bool isPet(int n) {
    return n >= 0 && n <= kLastPet;
}
}  // namespace

std::optional<std::int32_t> FirstSettingsScript::storedPet() {
    const std::string name(key::CurrentCharacter);
    if (!Stores::saves().exists(name)) return std::nullopt;
    const auto stored = Stores::saves().loadInt(name);
    if (!stored || !isPet(*stored)) {
        Log::write("currentCharacter holds no pet (" +
                   (stored ? std::to_string(*stored) : std::string("not a number")) +
                   "); showing pet 0");
        // The bad value stays in the store until a pick overwrites it.
        return 0;
    }
    return *stored;
}

float FirstSettingsScript::screenWidth(const GameObject& piece) {
    if (Canvas* canvas = Canvas::canvasOf(piece, true)) return canvas->sizeInUnits().x;
    if (Camera* cam = Camera::main()) {
        // World units per local unit of the pet's parent, so a scaled carousel still
        // sends its pets a whole screen away.
        const float parentScale = piece.parent() ? piece.parent()->worldScale().x : 1.f;
        const float width = 2 * cam->halfWidth();
        // With a half width of 5 and a parent scaled to 0.5 this gives 10 / 0.5 = 20 local units,
        // which cover the 10 world units of the screen. A scale of 0 would divide by zero, so the
        // plain width is used.
        return parentScale != 0 ? width / parentScale : width;
    }
    return float(Platform::screenWidth());
}

void FirstSettingsScript::placePets(const std::vector<ObjectRef>& pets, int middle) {
    for (int i = 0; i < int(pets.size()); ++i) {
        GameObject* pet = pets[i].get();
        if (!pet || i == middle) continue;
        Vec3 p = pet->localPosition();
        // With pet 2 in the middle and a width of 10, pets 0 and 1 go to x = -15 and pet 3 to x =
        // 15.
        p.x = (i < middle ? -kOffScreen : kOffScreen) * screenWidth(*pet);
        pet->setLocalPosition(p);
    }
}

// `widths` is where the pet ends up, not how far it travels: 0 is the middle and kOffScreen is out
// of sight on the right.
void FirstSettingsScript::slidePet(const std::vector<ObjectRef>& pets, int index, float widths) {
    if (index < 0 || index >= int(pets.size()) || !pets[index]) {
        Log::write("Pet carousel: no pet " + std::to_string(index) + " to slide");
        return;
    }
    GameObject* pet = pets[index].get();
    Tweens::localMoveX(pet, widths * screenWidth(*pet), kSlideTime, {.ease = Ease::OutQuad});
}

bool FirstSettingsScript::isChoiceScreen() {
    if (!World::exists()) return false;
    Scene* s = World::current().scenes().activeScene();
    return s && s->name() == scene::ChoosePet;
}

// The arrows are only ever switched off here, so the scene has to begin with both showing.
void FirstSettingsScript::start() {
    if (auto stored = storedPet()) {
        if (*stored == 0)
            setShown(leftBtn, false);
        else if (*stored == kLastPet)
            setShown(rightBtn, false);
        petNum = *stored;
    } else {
        // Saved directly, because characterChosen() would also delete the PetToChoose key while
        // the first pick is still to be made.
        Stores::saves().saveInt(std::string(key::CurrentCharacter), 0);
        setShown(leftBtn, false);
        petNum = 0;
    }
    placePets(character, petNum);
    if (isChoiceScreen()) setShown(currentText, false);
}

// Both slides use the old petNum, so it is stepped after them. From pet 3 of 0..3, pet 3 leaves to
// the right, pet 2 comes to the middle, and the next arrow returns because the end has been left.
// At pet 0 nothing slides.
void FirstSettingsScript::moveRight() {
    if (petNum > 0) {
        slidePet(character, petNum, kOffScreen);
        slidePet(character, petNum - 1, 0);
        --petNum;
        SettingsAudio::playNames(petNum);
        if (petNum == 0)
            setShown(leftBtn, false);
        else if (petNum == kLastPet - 1)
            setShown(rightBtn, true);
    }
    refreshCaption();
}

// The mirror of moveRight(): from pet 0 the previous arrow returns, and on reaching the last pet
// the next arrow goes.
void FirstSettingsScript::moveLeft() {
    if (petNum < kLastPet) {
        slidePet(character, petNum, -kOffScreen);
        slidePet(character, petNum + 1, 0);
        ++petNum;
        SettingsAudio::playNames(petNum);
        if (petNum == 1)
            setShown(leftBtn, true);
        else if (petNum == kLastPet)
            setShown(rightBtn, false);
    }
    refreshCaption();
}

void FirstSettingsScript::refreshCaption() {
    // While choosing for the first time the caption waits for the pick.
    const auto stored = storedPet();
    setShown(currentText, stored && *stored == petNum && !isChoiceScreen());
}

// charAnims may be shorter than the pet list or hold empty references; the pick then still counts,
// without an animation.
AnimationPlayer* FirstSettingsScript::animOf(int index) const {
    if (index < 0 || index >= int(charAnims.size()) || !charAnims[index]) return nullptr;
    return charAnims[index]->getComponent<AnimationPlayer>();
}

void FirstSettingsScript::selectCharacter(int charNum) {
    if (!isPet(charNum)) {
        Log::write("FirstSettingsScript: no pet " + std::to_string(charNum) + " to pick");
        return;
    }
    SettingsAudio::goodChoice();
    characterChosen(charNum);
    if (AnimationPlayer* anim = animOf(charNum))
        anim->play("Yes");
    else
        Log::write("FirstSettingsScript: pet " + std::to_string(charNum) + " has no animation");
    // Set directly, since refreshCaption() would keep the caption hidden on the choice screen.
    setShown(currentText, true);
    // One way on is enough: more taps while waiting change the pet, not the time.
    if (isChoiceScreen() && !leaving_) {
        leaving_ = true;
        startRoutine(goToMainMenu());
    }
}

void FirstSettingsScript::characterChosen(int characterNumber) {
    if (!isPet(characterNumber)) {
        Log::write("FirstSettingsScript: no pet " + std::to_string(characterNumber) + " to store");
        return;
    }
    Stores::saves().saveInt(std::string(key::CurrentCharacter), characterNumber);
    // A pet picked ends a first run that waited for one.
    const std::string waiting(key::PetToChoose);
    if (Stores::saves().exists(waiting)) Stores::saves().deleteKey(waiting);
}

// The pick is already stored when this starts, so the wait delays nothing but the change of scene.
Routine FirstSettingsScript::goToMainMenu() {
    co_await wait(kMenuDelay);
    MessageBus::post(this, msg::ShowLoading, std::string(scene::MainMenu));
}

}  // namespace wp
