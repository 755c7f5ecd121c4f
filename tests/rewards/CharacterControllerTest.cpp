/*
 * Exercises the menu pet, where one controller switches between four child objects and passes
 * answer messages on to the one in view. Each test prepares the store first and then calls
 * makePet, because the controller takes the stored number as it starts up. After that a
 * CharacterChanged message makes it read the number again. shownPets looks at which children are
 * on, while state follows the controller's own index, so together they show that the visible pet
 * is also the one that reacts.
 */
#include "rewards/CharacterController.h"

#include "app/AppFixture.h"
#include "app/Messages.h"
#include "engine/content/Prefab.h"
#include "engine/core/Log.h"
#include "engine/render/AnimationPlayer.h"

namespace wp {
namespace {

// The menu's pet as the game ships it: four pet objects under one controller.
class CharacterControllerTest : public test::AppFixture {
  protected:
    // Child names in index order: a stored 2 means "Patch".
    static constexpr const char* kPets[4] = {"Coda", "Luna", "Patch", "Rusty"};

    void SetUp() override {
        AppFixture::SetUp();
        openScene("MainMenu");
    }
    // Kept out of SetUp so that a test can store a number, or start capturing the log, before the
    // prefab exists. The single frame lets the controller start.
    void makePet() {
        root = Prefab::instantiate("prefabs/PetMenu");
        ASSERT_NE(root, nullptr);
        controller = root->getComponent<CharacterController>();
        frames(1);
    }
    // The pet objects that are on, by index.
    std::vector<int> shownPets() const {
        std::vector<int> on;
        for (int i = 0; i < 4; ++i)
            if (root->findChild(kPets[i])->activeSelf()) on.push_back(i);
        return on;
    }
    // Goes through currentCharacter, so it needs that index to be from 0 to 3 and reads the player
    // of that pet, whichever children are on.
    std::string state() const {
        return root->findChild(kPets[controller->currentCharacter])
            ->getComponent<AnimationPlayer>()
            ->currentState();
    }
    void post(const msg::Type& type, std::int32_t data = 1) { MessageBus::post(this, type, data); }

    GameObject* root = nullptr;
    CharacterController* controller = nullptr;
};

TEST_F(CharacterControllerTest, WithNoPetStoredItShowsTheFirstAndWritesNothing) {
    makePet();
    EXPECT_EQ(shownPets(), std::vector<int>{0});
    EXPECT_EQ(state(), "Blink");
    EXPECT_FALSE(Stores::saves().exists("currentCharacter"));
}

TEST_F(CharacterControllerTest, EachAnswerPlaysItsReactionAndTheNextOneCutsItShort) {
    Stores::saves().saveInt("currentCharacter", 2);
    makePet();
    EXPECT_EQ(shownPets(), std::vector<int>{2});
    const struct {
        const msg::Type& type;
        std::int32_t data;
        const char* state;
    } answers[] = {{msg::CorrectAnswer, 1, "Yes"},
                   {msg::WrongAnswer, 1, "No"},
                   {msg::MunchAnswer, 1, "Munch"},
                   {msg::CorrectAnswer, 40, "Yes"}};  // the data plays no part
    for (const auto& a : answers) {
        SCOPED_TRACE(a.state);
        frames(12);  // the previous reaction is under way
        post(a.type, a.data);
        EXPECT_EQ(state(), a.state);
        EXPECT_FLOAT_EQ(root->findChild("Patch")->getComponent<AnimationPlayer>()->stateTime(),
                        0.f);
    }
}

// The fallback depends on the path: with nothing stored, starting up shows pet 0, but a
// CharacterChanged message shows pet 1. Neither writes the number back.
TEST_F(CharacterControllerTest, ARechosenPetIsShownAndWithNoneStoredItIsTheSecond) {
    makePet();
    MessageBus::post(this, msg::CharacterChanged);
    EXPECT_EQ(shownPets(), std::vector<int>{1});
    EXPECT_EQ(state(), "Blink");
    EXPECT_FALSE(Stores::saves().exists("currentCharacter"));
    Stores::saves().saveInt("currentCharacter", 3);
    MessageBus::post(this, msg::CharacterChanged);
    EXPECT_EQ(shownPets(), std::vector<int>{3});
    // The reaction must come from pet 3, which shows that the change moved the controller's index
    // along with the visible child.
    post(msg::WrongAnswer);
    EXPECT_EQ(state(), "No");
}

TEST_F(CharacterControllerTest, HiddenItHearsNothingAndShownAgainItReactsAgain) {
    makePet();
    root->setActive(false);
    post(msg::CorrectAnswer);
    root->setActive(true);
    EXPECT_EQ(state(), "Blink");
    post(msg::CorrectAnswer);
    EXPECT_EQ(state(), "Yes");
}

TEST_F(CharacterControllerTest, AStoredNumberThatIsNoPetShowsTheFirst) {
    Stores::saves().saveInt("currentCharacter", 6);
    // Has to exist before makePet, since the complaint is logged while the pet starts up.
    LogCapture log;
    makePet();
    EXPECT_EQ(shownPets(), std::vector<int>{0});
    EXPECT_TRUE(log.contains("no pet 6"));
    // The fallback is for display: the unusable 6 stays in the store.
    EXPECT_EQ(Stores::saves().loadInt("currentCharacter"), 6);
}

}  // namespace
}  // namespace wp
