/*
 * Dresses a single object as the stored pet once, on awake, and leaves the reactions to the base
 * class. The stored index picks an entry from two parallel lists, a picture and an animation set.
 * The picture goes to a sprite or a UI image depending on the scene, and the player found on the
 * same object becomes the one the answer handlers use.
 */
#include "rewards/CharacterController2.h"

#include <algorithm>

#include "app/Messages.h"
#include "app/SceneNames.h"
#include "app/SettingKeys.h"
#include "engine/bus/MessageBus.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/AnimationPlayer.h"
#include "engine/render/AnimationSet.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/ui/Image.h"
#include "engine/store/Stores.h"

namespace wp {

WP_COMPONENT(CharacterController2, t) {
    t.field("character", &CharacterController2::character)
        .field("CharSprites", &CharacterController2::CharSprites)
        .field("CharAnimator", &CharacterController2::CharAnimator)
        .op("OnCorrectAnswer", &CharacterController2::OnCorrectAnswer)
        .op("OnWrongAnswer", &CharacterController2::OnWrongAnswer)
        .op("OnMunchAnswer", &CharacterController2::OnMunchAnswer);
}

namespace {
bool inGameScene() {
    // With no world or no active scene the answer is false, which selects the UI image.
    Scene* s = World::exists() ? World::current().scenes().activeScene() : nullptr;
    return s && s->name() == scene::GameScene;
}
}  // namespace

void CharacterController2::awake() {
    const std::string name(key::CurrentCharacter);
    std::int32_t pet = 0;
    // Only a missing entry is written. One that exists but can't be read becomes -1, is shown as
    // pet 0 and stays stored as it was.
    if (Stores::saves().exists(name))
        pet = Stores::saves().loadInt(name).value_or(-1);
    else
        Stores::saves().saveInt(name, 0);
    // A pet needs an entry in both lists, so the shorter one sets the limit: four pictures and
    // three sets give 3, and a stored 3 falls back to pet 0.
    const int known = int(std::min(CharSprites.size(), CharAnimator.size()));
    if (pet < 0 || pet >= known) {
        Log::write("CharacterController2 on " + gameObject().path() + ": no pet " +
                   std::to_string(pet) + "; showing pet 0");
        pet = 0;
    }
    currentCharacter = pet;

    GameObject* shown = character.get();
    if (!shown) {
        Log::write("CharacterController2 on " + gameObject().path() + ": no character object");
        return;
    }
    // With either list empty, even the fallback index 0 would read past its end.
    if (known == 0) return;
    if (inGameScene()) {
        if (auto* sprite = shown->getComponent<SpriteRenderer>())
            sprite->setPicture(CharSprites[pet]);
        else
            Log::write("CharacterController2: " + shown->path() + " has no SpriteRenderer");
    } else if (auto* image = shown->getComponent<Image>()) {
        image->picture = CharSprites[pet];
    } else {
        Log::write("CharacterController2: " + shown->path() + " has no Image");
    }
    anim = shown->getComponent<AnimationPlayer>();
    if (AnimationPlayer* a = anim.get()) {
        // The set goes in before the state is played, so "Blink" comes from this pet's set.
        a->setAnimationSet(AnimationSet::load(CharAnimator[pet]));
        a->play("Blink");
    } else {
        Log::write("CharacterController2: " + shown->path() + " has no AnimationPlayer");
    }
}

// Listening follows activation, so a pet switched off and on again still reacts.
void CharacterController2::onEnable() {
    listenToAnswers();
}

void CharacterController2::onDisable() {
    stopListeningToAnswers();
}

}  // namespace wp
