/*
 * Runs the carousel of four pets on the ChoosePet and Settings scenes, using button presses and
 * direct calls. In the lists from places(), 0 is the middle, -kOff a pet already passed and kOff
 * one still to come. The stored pet decides where the screen opens and changes only with a pick.
 * After a pick ChoosePet goes on to MainMenu, while Settings stays open.
 */
#include "settings/FirstSettingsScript.h"

#include <gmock/gmock.h>

#include "app/Messages.h"
#include "settings/PetScreenFixture.h"

namespace wp {
namespace {

using FirstSettingsScriptTest = test::PetScreenFixture;
using ::testing::FloatNear;
using ::testing::Pointwise;
// Taken from the script itself, so the expected places follow when the distance is changed.
constexpr float kOff = FirstSettingsScript::kOffScreen;

TEST_F(FirstSettingsScriptTest, TheFirstLaunchStoresPetZeroHidesThePreviousArrowAndAsksForAPet) {
    load("ChoosePet");
    frames(1);
    EXPECT_EQ(storedPet(), 0);
    EXPECT_FALSE(shown("ArrowPreviousBtn"));
    EXPECT_TRUE(shown("ArrowNextBtn"));
    // Pointwise also requires equal lengths, so this checks that there are exactly four pets.
    EXPECT_THAT(places(), Pointwise(FloatNear(1e-4f), std::vector<float>{0, kOff, kOff, kOff}));
    EXPECT_FALSE(shown("ChosenText"));  // nothing is picked yet
    // The screen asks a moment after it opens.
    frames(15);
    // Sixteen frames have passed in silence, and five more must bring the question, so it starts
    // within that window.
    EXPECT_TRUE(said().empty());
    frames(5);
    EXPECT_EQ(said(), (std::vector<std::string>{"audio/questions/select-your-player"}));
}

TEST_F(FirstSettingsScriptTest, AStoredPetStandsInTheMiddleWithTheOthersOffToItsSides) {
    const struct {
        int stored;
        std::vector<float> places;
        bool previous, next;
    } cases[] = {
        {3, {-kOff, -kOff, -kOff, 0}, true, false},
        {1, {-kOff, 0, kOff, kOff}, true, true},
        {0, {0, kOff, kOff, kOff}, false, true},
        // A damaged save file: the first pet, never a pet that does not exist.
        {7, {0, kOff, kOff, kOff}, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // Stored before the load, because the screen takes its starting pet from the store as it
        // opens.
        storePet(c.stored);
        LogCapture log;
        load("ChoosePet");
        frames(1);
        EXPECT_THAT(places(), Pointwise(FloatNear(1e-4f), c.places));
        EXPECT_EQ(shown("ArrowPreviousBtn"), c.previous);
        EXPECT_EQ(shown("ArrowNextBtn"), c.next);
        // The warning must appear for the damaged value 7 and for none of the valid ones.
        EXPECT_EQ(log.contains("holds no pet"), c.stored == 7);
        // Even the 7 stays in the store although pet 0 is shown.
        EXPECT_EQ(storedPet(), c.stored);  // only a pick writes
    }
}

TEST_F(FirstSettingsScriptTest, TheArrowsSlideEachPetInWithItsNameAndStopAtTheEnds) {
    load("ChoosePet");
    seconds(0.5);  // past the instructions
    auto* script = obj("Carousel")->getComponent<FirstSettingsScript>();
    clearEvents();

    // Called directly because the previous arrow is hidden at the first pet.
    script->moveRight();  // already at the first pet
    seconds(1.1);
    EXPECT_TRUE(said().empty());
    EXPECT_THAT(places(), Pointwise(FloatNear(1e-4f), std::vector<float>{0, kOff, kOff, kOff}));

    const std::vector<std::vector<float>> along = {
        {-kOff, 0, kOff, kOff}, {-kOff, -kOff, 0, kOff}, {-kOff, -kOff, -kOff, 0}};
    for (int step = 0; step < 3; ++step) {
        SCOPED_TRACE(step);
        press("ArrowNextBtn");
        seconds(1.05);
        EXPECT_THAT(places(), Pointwise(FloatNear(1e-4f), along[step]));
        EXPECT_TRUE(shown("ArrowPreviousBtn"));
        // Pressing at step 0 and 1 leads to pets 1 and 2, which have a successor; step 2 reaches
        // pet 3, the last, and the arrow goes.
        EXPECT_EQ(shown("ArrowNextBtn"), step < 2);
    }
    EXPECT_EQ(said(), (std::vector<std::string>{"audio/questions/luna", "audio/questions/patch",
                                                "audio/questions/rusty"}));
    clearEvents();
    script->moveLeft();  // already at the last pet
    seconds(1.1);
    EXPECT_TRUE(said().empty());
    EXPECT_THAT(places(), Pointwise(FloatNear(1e-4f), along[2]));

    // No waits between these presses, unlike the way out: overlapping slides must end in the same
    // places as separate ones.
    for (int step = 0; step < 3; ++step) press("ArrowPreviousBtn");
    seconds(1.05);
    EXPECT_THAT(places(), Pointwise(FloatNear(1e-4f), std::vector<float>{0, kOff, kOff, kOff}));
    EXPECT_FALSE(shown("ArrowPreviousBtn"));
    EXPECT_TRUE(shown("ArrowNextBtn"));
    EXPECT_EQ(said().back(), "audio/questions/coda");
    EXPECT_FALSE(shown("ChosenText"));  // browsing the first time never marks a pet
}

TEST_F(FirstSettingsScriptTest, APickPraisesThePetAndGoesOnToTheMenuThreeSecondsLater) {
    scenes_.add("MainMenu");
    load("ChoosePet");
    frames(1);
    press("ArrowNextBtn");
    seconds(1.1);
    clearEvents();

    press("PickLuna");
    EXPECT_EQ(said(), (std::vector<std::string>{"audio/questions/good-choice-cute-pet"}));
    EXPECT_EQ(storedPet(), 1);
    EXPECT_EQ(state(1), "Yes");
    EXPECT_TRUE(shown("ChosenText"));
    seconds(1);
    press("PickLuna");  // a second tap praises again but does not hurry or double the way on
    // Counted from the first pick this is 2.9 s, just before the screen is due to change. The step
    // below reaches 3.1 s, where one message must be there; had the second tap restarted the wait,
    // it would come only at 4 s.
    seconds(1.9);
    EXPECT_TRUE(messages(msg::ShowLoading).empty());
    seconds(0.2);
    ASSERT_EQ(messages(msg::ShowLoading).size(), 1u);
    EXPECT_EQ(messages(msg::ShowLoading)[0]["data"], "MainMenu");
    seconds(0.5);
    EXPECT_EQ(active().name(), "MainMenu");
    EXPECT_EQ(messages(msg::ShowLoading).size(), 1u);
}

TEST_F(FirstSettingsScriptTest, APickOnTheSettingsScreenStaysThere) {
    scenes_.add("MainMenu");
    storePet(0);
    load("Settings");
    frames(1);
    press("ArrowNextBtn");
    press("ArrowNextBtn");
    seconds(1.1);
    EXPECT_FALSE(shown("CurrentPetText"));
    clearEvents();
    press("PickPatch");
    EXPECT_EQ(storedPet(), 2);
    EXPECT_EQ(state(2), "Yes");
    EXPECT_TRUE(shown("CurrentPetText"));
    EXPECT_EQ(said(), (std::vector<std::string>{"audio/questions/good-choice-cute-pet"}));
    // Well past the three seconds after which ChoosePet would have moved on.
    seconds(5);
    EXPECT_TRUE(messages(msg::ShowLoading).empty());
    EXPECT_EQ(active().name(), "Settings");
}

TEST_F(FirstSettingsScriptTest, APickOfAPetThatDoesNotExistChangesNothing) {
    storePet(2);
    load("ChoosePet");
    seconds(0.5);
    auto* script = obj("Carousel")->getComponent<FirstSettingsScript>();
    clearEvents();
    LogCapture log;
    // The nearest numbers on either side of the valid range 0 to 3. Both entry points are called
    // directly and must turn them away.
    for (int bad : {-1, 4}) {
        script->selectCharacter(bad);
        script->characterChosen(bad);
    }
    // Long enough for a delayed move to the menu to show itself if a bad pick had started one.
    seconds(4);
    EXPECT_EQ(storedPet(), 2);
    EXPECT_TRUE(said().empty());
    EXPECT_TRUE(messages(msg::ShowLoading).empty());
    EXPECT_TRUE(log.contains("no pet 4"));
}

}  // namespace
}  // namespace wp
