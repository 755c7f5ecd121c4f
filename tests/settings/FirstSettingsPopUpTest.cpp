/*
 * Plays the pet chooser that opens inside the MainMenu scene: open() taps the menu pet, then the
 * tests press arrows, picks and the close button by name. Results are read from object positions,
 * visibility, spoken clips and the stored pet. Slides take about a second, so positions are
 * checked only after a wait of 1.1 s, while arrows and the current-pet mark are checked right
 * after a press.
 */
#include "settings/FirstSettingsPopUp.h"

#include "engine/render/SpriteRenderer.h"
#include "settings/PetScreenFixture.h"

namespace wp {
namespace {

// The pets at home, as the main menu carries them: closed until the child's pet is tapped.
class FirstSettingsPopUpTest : public test::PetScreenFixture {
  protected:
    // Loads the scene anew on each call, so a second call stands for another opening in the same
    // run. Clearing the events last keeps the instructions out of the clips that tests compare.
    void open() {
        load("MainMenu");
        frames(1);
        press("MenuPet");
        seconds(0.5);  // past the instructions
        clearEvents();
    }
    static Vec3 at(const std::string& name) { return obj(name)->position(); }
    static void expectAt(const std::string& name, Vec3 p) {
        SCOPED_TRACE(name);
        const Vec3 q = at(name);
        EXPECT_NEAR(q.x, p.x, 1e-4f);
        EXPECT_NEAR(q.y, p.y, 1e-4f);
        EXPECT_NEAR(q.z, p.z, 1e-4f);
    }
    // Lets a test call a move directly where the matching arrow is hidden.
    static FirstSettingsPopUp* popUp() {
        return obj("PetHouses")->getComponent<FirstSettingsPopUp>();
    }
};

TEST_F(FirstSettingsPopUpTest, OpeningItStandsTheFirstPetAtItsHouseAndTheOthersOffToTheRight) {
    open();
    // A pet stands 0.5 to the left of its house and 1 below it: 5.26 - 0.5 = 4.76 and 3.6 - 1 =
    // 2.6. The same offset holds for those waiting on the right, 18.22 - 0.5 = 17.72.
    expectAt("house0", {5.26f, 3.6f, -2});
    expectAt("pet0", {4.76f, 2.6f, -3});
    for (int i = 1; i < 4; ++i) {
        expectAt("house" + std::to_string(i), {18.22f, 3.6f, -2});
        expectAt("pet" + std::to_string(i), {17.72f, 2.6f, -3});
    }
    expectAt("chooseText", {5.26f, 6.18f, -2});
    EXPECT_EQ(obj("chooseText")->getComponent<SpriteRenderer>()->picture,
              "pictures/titles/choose-your-pet");
    EXPECT_EQ(obj("house2")->getComponent<SpriteRenderer>()->picture, "pictures/houses/patch");
    EXPECT_TRUE(obj("pet0")->getComponent<SpriteRenderer>()->visible);
    EXPECT_FALSE(shown("ArrowPreviousBtn"));
    EXPECT_TRUE(shown("ArrowNextBtn"));
}

TEST_F(FirstSettingsPopUpTest, TheArrowsWalkFromHouseToHouseAndStopAtTheEnds) {
    open();
    // The moves are named after the way the pets travel: moveRight brings in the previous pet,
    // moveLeft the next.
    popUp()->moveRight();  // nothing before the first pet
    // The presses follow each other without a wait, so slides begin while earlier ones still run;
    // all must have come to rest after the single wait below.
    for (int step = 0; step < 3; ++step) press("ArrowNextBtn");
    popUp()->moveLeft();  // nothing after the last
    seconds(1.1);
    // Slides end at another height and depth than the opening layout: houses rest at y 3.8 and z 0
    // instead of 3.6 and -2.
    expectAt("house0", {-7.36f, 3.8f, 0});
    expectAt("pet2", {-7.86f, 2.6f, 0});
    expectAt("house3", {5.26f, 3.8f, 0});
    expectAt("pet3", {4.76f, 2.6f, 0});
    // Exactly three clips, so neither of the two blocked moves spoke.
    EXPECT_EQ(said("Voice"),
              (std::vector<std::string>{"audio/questions/luna", "audio/questions/patch",
                                        "audio/questions/rusty"}));
    EXPECT_TRUE(shown("ArrowPreviousBtn"));
    EXPECT_FALSE(shown("ArrowNextBtn"));
    press("ArrowPreviousBtn");
    seconds(1.1);
    expectAt("house3", {18.22f, 3.8f, 0});
    expectAt("pet2", {4.76f, 2.6f, 0});
    EXPECT_TRUE(shown("ArrowNextBtn"));
}

TEST_F(FirstSettingsPopUpTest, APickThereStoresThePetAndClosingShowsTheMenuAgain) {
    scenes_.add("MainMenu");
    storePet(0);
    open();
    press("ArrowNextBtn");
    seconds(1.1);
    press("PickLuna");
    EXPECT_EQ(storedPet(), 1);
    EXPECT_EQ(obj("pet1")->getComponent<AnimationPlayer>()->currentState(), "Yes");
    EXPECT_EQ(said("Voice").back(), "audio/questions/good-choice-cute-pet");
    // Longer than the three seconds after which a pick on the ChoosePet screen goes on to the
    // menu.
    seconds(4);
    EXPECT_EQ(active().find("PetHouses", true)->activeSelf(), true);  // a pick stays here
    // The scene is called MainMenu before and after closing, so only a changed address shows that
    // it was loaded again.
    Scene* before = &active();
    press("CloseBtn");
    frames(1);
    EXPECT_NE(&active(), before);
    EXPECT_EQ(active().name(), "MainMenu");
}

// The child's own pet is marked while it stands in the middle, and a pick marks the new one.
TEST_F(FirstSettingsPopUpTest, TheChildsOwnPetIsMarkedWhileItStandsInTheMiddle) {
    // Pet 2 is patch, so the mark is due after the second arrow press and gone after the third.
    // Picking rusty stores 3 and moves the mark there.
    storePet(2);
    open();
    EXPECT_FALSE(shown("CurrentPetText"));
    press("ArrowNextBtn");
    EXPECT_FALSE(shown("CurrentPetText"));
    press("ArrowNextBtn");
    EXPECT_TRUE(shown("CurrentPetText"));
    press("ArrowNextBtn");
    EXPECT_FALSE(shown("CurrentPetText"));
    seconds(1.1);
    press("PickRusty");
    EXPECT_TRUE(shown("CurrentPetText"));
    press("ArrowPreviousBtn");
    EXPECT_FALSE(shown("CurrentPetText")) << "patch is no longer the child's pet";
}

// Every opening lays the first pet out in the middle, so the arrows count from there too.
TEST_F(FirstSettingsPopUpTest, OpenedAgainInTheSameRunItCountsFromTheFirstPet) {
    open();
    press("ArrowNextBtn");
    press("ArrowNextBtn");
    open();
    clearEvents();
    // Had the position of 2 survived from the first opening, this would step back and speak a
    // name.
    popUp()->moveRight();
    EXPECT_TRUE(said("Voice").empty());
    press("ArrowNextBtn");
    EXPECT_EQ(said("Voice"), std::vector<std::string>{"audio/questions/luna"});
}

}  // namespace
}  // namespace wp
