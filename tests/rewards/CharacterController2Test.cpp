/*
 * Checks that a single pet object takes the look of whichever of four pets is stored under
 * "currentCharacter", and that answer messages set off its reactions. Two tests use the game
 * screen prefab, and one builds a pet on a canvas by hand. The stored number indexes the picture
 * list and the animation list alike, so both tables must keep the same pet order. The number has
 * to be stored before the pet enters the scene, because the look is checked straight afterwards
 * without running a frame.
 */
#include "rewards/CharacterController2.h"

#include "app/AppFixture.h"
#include "app/Messages.h"
#include "engine/content/Prefab.h"
#include "engine/render/AnimationPlayer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/ui/Canvas.h"
#include "engine/render/ui/Image.h"

namespace wp {
namespace {

using CharacterController2Test = test::AppFixture;

const std::vector<std::string> kPictures = {"pictures/pets/coda", "pictures/pets/luna",
                                            "pictures/pets/patch", "pictures/pets/rusty"};
const std::vector<std::string> kSets = {"animations/coda", "animations/luna", "animations/patch",
                                        "animations/rusty"};

// The game screen's pet, from the prefab the game scene uses.
GameObject* gamePet() {
    // EXPECT and not ASSERT, since a fatal assertion cannot be used in a function that returns a
    // value.
    GameObject* pet = Prefab::instantiate("prefabs/PetGame");
    EXPECT_NE(pet, nullptr);
    return pet;
}

TEST_F(CharacterController2Test, OnTheGameScreenTheSpriteBecomesTheChosenPet) {
    const struct {
        int stored;  // -1: nothing stored yet
        int shown;
    } cases[] = {{-1, 0}, {1, 1}, {3, 3}};
    for (auto c : cases) {
        SCOPED_TRACE(c.stored);
        // Clears the number left by the previous round, so that -1 really means an empty store.
        Stores::saves().deleteAll();
        if (c.stored >= 0) Stores::saves().saveInt("currentCharacter", c.stored);
        openScene("GameScene");
        GameObject* pet = gamePet();
        auto* anim = pet->getComponent<AnimationPlayer>();
        // rfind from position 0 can match at the very start alone, so this is a prefix test: the
        // picture's name may go on after the pet's path.
        EXPECT_EQ(pet->getComponent<SpriteRenderer>()->picture.rfind(kPictures[c.shown], 0), 0u);
        EXPECT_EQ(anim->animationSet()->source, kSets[c.shown]);
        EXPECT_EQ(anim->currentState(), "Blink");
        // With nothing stored the first pet is stored, so every reader agrees from now on.
        EXPECT_EQ(Stores::saves().loadInt("currentCharacter"), c.shown);
    }
}

TEST_F(CharacterController2Test, ElsewhereItIsAPictureOnTheCanvas) {
    Stores::saves().saveInt("currentCharacter", 2);
    openScene("MainMenu");
    auto canvas = std::make_unique<GameObject>("Canvas");
    canvas->addComponent<Canvas>();
    GameObject* pet = canvas->createChild("Pet");
    auto* image = pet->addComponent<Image>();
    auto* controller = pet->addComponent<CharacterController2>();
    // The fields are filled in while the canvas is still outside the scene, so they are ready when
    // active().add brings the pet in.
    controller->character = ObjectRef{"Canvas/Pet", pet};
    controller->CharSprites = kPictures;
    controller->CharAnimator = kSets;
    auto* anim = pet->addComponent<AnimationPlayer>();
    active().add(std::move(canvas));
    EXPECT_EQ(image->picture.rfind(kPictures[2], 0), 0u);
    EXPECT_EQ(anim->animationSet()->source, kSets[2]);
    // Nothing above assigns anim: the controller found the player itself, although the player was
    // added after it.
    EXPECT_EQ(controller->anim.get(), anim);
}

TEST_F(CharacterController2Test, EachAnswerPlaysItsReactionAtOnceWhileItIsOn) {
    openScene("GameScene");
    GameObject* pet = gamePet();
    auto* anim = pet->getComponent<AnimationPlayer>();
    const struct {
        const msg::Type& type;
        const char* state;
    } answers[] = {{msg::CorrectAnswer, "Yes"},
                   {msg::MunchAnswer, "Munch"},
                   {msg::WrongAnswer, "No"},
                   {msg::CorrectAnswer, "Yes"}};
    for (const auto& a : answers) {
        SCOPED_TRACE(a.state);
        // Lets the running state move on, so that a state time of 0 after the post proves a fresh
        // start.
        frames(12);
        MessageBus::post(this, a.type, std::int32_t{1});
        EXPECT_EQ(anim->currentState(), a.state);
        EXPECT_FLOAT_EQ(anim->stateTime(), 0.f);
    }
    pet->setActive(false);
    // A message posted while the pet is off is dropped, not kept for later; otherwise "No" would
    // show up after the pet is switched on.
    MessageBus::post(this, msg::WrongAnswer, std::int32_t{1});
    pet->setActive(true);
    EXPECT_EQ(anim->currentState(), "Blink");  // back on, it starts over blinking
    MessageBus::post(this, msg::WrongAnswer, std::int32_t{1});
    EXPECT_EQ(anim->currentState(), "No");
}

}  // namespace
}  // namespace wp
