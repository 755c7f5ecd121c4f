/*
 * Checks how the "pet" preference picks one of four pets. The fixture builds the pets under one
 * root, hands them to the component and runs a frame; the tests then compare which sprites are
 * drawn and which animation state each player is in, using vectors in the order of kPets. The
 * preference has to be set before makePets, since that call also runs the first frame.
 */
#include "unused/GamePet.h"

#include "app/AppFixture.h"
#include "engine/render/AnimationPlayer.h"
#include "engine/render/SpriteRenderer.h"

namespace wp {
namespace {

class GamePetTest : public test::AppFixture {
  protected:
    static constexpr const char* kPets[4] = {"coda", "luna", "patch", "rusty"};

    // Four drawn pets and the component, at its first frame.
    void makePets() {
        openScene("GameScene");
        auto root = std::make_unique<GameObject>("Pets");
        for (int i = 0; i < 4; ++i) {
            auto pet = std::make_unique<GameObject>(kPets[i]);
            sprites[i] = pet->addComponent<SpriteRenderer>();
            sprites[i]->picture = std::string("pictures/pets/") + kPets[i];
            players[i] = pet->addComponent<AnimationPlayer>();
            players[i]->set = std::string("animations/") + kPets[i];
            pets[i] = root->addChild(std::move(pet));
        }
        game = root->addComponent<GamePet>();
        for (int i = 0; i < 4; ++i) game->character[i] = ObjectRef{"", pets[i]};
        game->anim = ObjectRef{"", pets[0]};
        game->anim2 = ObjectRef{"", pets[1]};
        game->anim3 = ObjectRef{"", pets[2]};
        game->anim4 = ObjectRef{"", pets[3]};
        // The tree joins the scene only once its references are filled in, so the component has
        // all four pets when the frame below runs.
        active().add(std::move(root));
        frames(1);
    }
    std::vector<bool> drawn() const {
        std::vector<bool> out;
        // Both conditions count, so a pet hidden through its renderer or through its object reads
        // as not drawn.
        for (auto* s : sprites) out.push_back(s->visible && s->isActiveAndEnabled());
        return out;
    }
    std::vector<std::string> states() const {
        std::vector<std::string> out;
        for (auto* p : players) out.push_back(p->currentState());
        return out;
    }

    // Plain pointers into the tree the scene owns; each makePets call points them at the new pets.
    GameObject* pets[4] = {};
    SpriteRenderer* sprites[4] = {};
    AnimationPlayer* players[4] = {};
    GamePet* game = nullptr;
};

TEST_F(GamePetTest, OnlyThePetNumberedInThePreferenceIsDrawnAndReacts) {
    Stores::prefs().setInt("pet", 3);
    makePets();
    // The preference counts from 1 and the arrays from 0, so pet 3 is index 2.
    EXPECT_EQ(drawn(), (std::vector<bool>{false, false, true, false}));
    game->petCorrect();
    EXPECT_EQ(states(), (std::vector<std::string>{"Blink", "Blink", "Yes", "Blink"}));
    game->petWrong();
    EXPECT_EQ(states()[2], "No");
}

TEST_F(GamePetTest, ANumberThatIsNoPetLeavesTheSceneAsItWas) {
    for (int pet : {0, 5}) {  // 0: never written, as in the shipped game
        SCOPED_TRACE(pet);
        Stores::prefs().setInt("pet", pet);
        makePets();
        EXPECT_EQ(drawn(), std::vector<bool>(4, true));
        game->petCorrect();
        game->petWrong();
        EXPECT_EQ(states(), std::vector<std::string>(4, "Blink"));
    }
}

}  // namespace
}  // namespace wp
