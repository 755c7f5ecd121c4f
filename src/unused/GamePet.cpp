/*
 * Reads the pet number once at start, leaves only that pet drawn, and later sends the "Yes" and
 * "No" animations to the same pet's player. A preference changed after start has no effect on this
 * object.
 */
#include "unused/GamePet.h"

#include "app/SettingKeys.h"
#include "engine/core/GameObject.h"
#include "engine/render/AnimationPlayer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/ui/Image.h"
#include "engine/store/Stores.h"

namespace wp {

WP_COMPONENT(GamePet, t) {
    t.field("character", &GamePet::character)
        .field("anim", &GamePet::anim)
        .field("anim2", &GamePet::anim2)
        .field("anim3", &GamePet::anim3)
        .field("anim4", &GamePet::anim4)
        .op("petCorrect", &GamePet::petCorrect)
        .op("petWrong", &GamePet::petWrong);
}

namespace {
// Covers sprites and interface images throughout the object's children, so a pet built from
// several parts appears or vanishes whole.
void setDrawn(GameObject& obj, bool drawn) {
    for (auto* s : obj.getComponentsInChildren<SpriteRenderer>(true)) s->visible = drawn;
    for (auto* i : obj.getComponentsInChildren<Image>(true)) i->setEnabled(drawn);
}
}  // namespace

void GamePet::start() {
    petNum = Stores::prefs().getInt(std::string(key::Pet));
    if (petNum < 1 || petNum > 4) return;
    // Pet numbers start at 1 and slots at 0: pet 3 leaves slot 2 drawn. Empty slots are skipped.
    for (int slot = 0; slot < int(character.size()); ++slot)
        if (GameObject* o = character[slot].get()) setDrawn(*o, slot == petNum - 1);
}

void GamePet::play(const char* state) {
    const ObjectRef* players[] = {&anim, &anim2, &anim3, &anim4};
    // Must come before the lookup below, where a petNum of 0 would index -1.
    if (petNum < 1 || petNum > 4) return;
    GameObject* o = players[petNum - 1]->get();
    if (!o) return;
    if (auto* a = o->getComponent<AnimationPlayer>()) a->play(state);
}

void GamePet::petCorrect() {
    play("Yes");
}

void GamePet::petWrong() {
    play("No");
}

}  // namespace wp
