/*
 * Tests the settings screen, which has two panels behind two tabs: the pet carousel, and the level
 * and music toggles. The scene is loaded with stored values in place, buttons are pressed by name,
 * and the outcome is read from positions, toggles, played clips and the stores. Opening the level
 * panel sets the toggles from the stores, and that must neither write to them nor make a sound. A
 * switched-on music toggle means that the music is off.
 */
#include "settings/SettingsScript.h"

#include <gmock/gmock.h>

#include "cycle/ShownText.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/ui/Toggle.h"
#include "settings/PetScreenFixture.h"

namespace wp {
namespace {

using ::testing::FloatNear;
using ::testing::Pointwise;
// How far a pet off the screen stands from the middle, in screen widths, the unit places()
// returns.
constexpr float kOff = FirstSettingsScript::kOffScreen;

class SettingsScriptTest : public test::PetScreenFixture {
  protected:
    static Toggle* toggle(const std::string& name) { return obj(name)->getComponent<Toggle>(); }
    static std::vector<bool> levels() {
        std::vector<bool> on;
        // The names run from level1 to level6, so entry 0 here is level1 and fits the stored level
        // 0.
        for (int n = 1; n <= 6; ++n) on.push_back(toggle("level" + std::to_string(n))->isOn());
        return on;
    }
    static int storedLevel() { return Stores::prefs().getInt("level"); }
};

TEST_F(SettingsScriptTest, TheScreenOpensOnThePetsWithTheStoredPetMarkedInTheMiddle) {
    storePet(3);
    load("Settings");
    frames(1);
    EXPECT_TRUE(shown("ChooseCharactersPanel"));
    EXPECT_FALSE(shown("LevelAndMusicSettingsPanel"));
    // Pets before the stored one wait on the left, later ones on the right. Rusty, number 3, is
    // last, so the other three are on the left and there is no next arrow.
    EXPECT_THAT(places(), Pointwise(FloatNear(1e-4f), std::vector<float>{-kOff, -kOff, -kOff, 0}));
    EXPECT_TRUE(shown("CurrentPetText"));
    EXPECT_TRUE(shown("ArrowPreviousBtn"));
    EXPECT_FALSE(shown("ArrowNextBtn"));

    press("LevelMusicBtn");
    EXPECT_TRUE(shown("LevelAndMusicSettingsPanel"));
    EXPECT_FALSE(shown("ChooseCharactersPanel"));
    press("PetsBtn");
    EXPECT_FALSE(shown("LevelAndMusicSettingsPanel"));
    EXPECT_TRUE(shown("ChooseCharactersPanel"));
}

// The tab of the open panel is in full colour and a little larger than the scene made it
// (0.75); the other one is faded and a little smaller.
TEST_F(SettingsScriptTest, TheTabOfTheOpenPanelStandsOut) {
    load("Settings");
    frames(1);
    auto look = [](const char* tab) {
        GameObject* o = obj(tab);
        return std::pair{o->getComponent<SpriteRenderer>()->color.a, o->localScale().x};
    };
    // An open tab is 0.75 * 1.08 = 0.81 wide and a closed one 0.75 * 0.94 = 0.705.
    const std::pair open{1.f, 0.75f * 1.08f}, closed{0.55f, 0.75f * 0.94f};
    EXPECT_EQ(look("PetsBtn"), open);
    EXPECT_EQ(look("LevelMusicBtn"), closed);
    press("LevelMusicBtn");
    EXPECT_EQ(look("PetsBtn"), closed);
    EXPECT_EQ(look("LevelMusicBtn"), open);
    press("PetsBtn");
    // The size must be worked out from the scene's 0.75; multiplying the present one would turn
    // 0.81 into about 0.875.
    press("PetsBtn");  // pressed again: no drift
    EXPECT_EQ(look("PetsBtn"), open);
    EXPECT_EQ(look("LevelMusicBtn"), closed);
}

TEST_F(SettingsScriptTest, TheCarouselNamesEachPetAndMarksOnlyTheChosenOne) {
    storePet(1);
    load("Settings");
    seconds(0.5);  // past the instructions
    clearEvents();
    // From Luna to Patch, back to Luna, then to Coda. No frame runs between the presses, so the
    // caption has to follow the choice and not wait for the slide.
    press("ArrowNextBtn");
    EXPECT_FALSE(shown("CurrentPetText"));
    press("ArrowPreviousBtn");
    EXPECT_TRUE(shown("CurrentPetText"));
    press("ArrowPreviousBtn");
    EXPECT_FALSE(shown("CurrentPetText"));
    EXPECT_FALSE(shown("ArrowPreviousBtn"));
    // Long enough for the slides to end before the positions are compared.
    seconds(1.05);
    EXPECT_THAT(places(), Pointwise(FloatNear(1e-4f), std::vector<float>{0, kOff, kOff, kOff}));
    EXPECT_EQ(said(), (std::vector<std::string>{"audio/questions/patch", "audio/questions/luna",
                                                "audio/questions/coda"}));
    // The pet just picked is marked at once.
    press("PickCoda");
    EXPECT_TRUE(shown("CurrentPetText"));
}

// At the first pet the previous arrow does nothing at all here, where the first-launch
// choice still refreshes its caption.
TEST_F(SettingsScriptTest, ThePreviousArrowAtTheFirstPetLeavesEverythingAsItWas) {
    storePet(0);
    load("Settings");
    frames(1);
    clearEvents();
    // Hidden by hand, so that a refresh of the caption would be seen.
    obj("CurrentPetText")->setActive(false);
    // moveRight() is the previous arrow: the pets move right. It is called directly because the
    // arrow is off the screen at the first pet.
    obj("SettingsManager")->getComponent<SettingsScript>()->moveRight();
    EXPECT_FALSE(shown("CurrentPetText"));
    EXPECT_TRUE(said().empty());
    obj("Carousel")->getComponent<FirstSettingsScript>()->moveRight();
    EXPECT_TRUE(shown("CurrentPetText"));
    EXPECT_TRUE(said().empty());
}

TEST_F(SettingsScriptTest, TheLevelTogglesAreOneChoiceAndSwitchingOneOffWritesNothing) {
    load("Settings");
    frames(1);
    press("LevelMusicBtn");
    // A fresh install: the first list, music on.
    EXPECT_EQ(levels(), (std::vector<bool>{true, false, false, false, false, false}));
    // Off here means that the music plays.
    EXPECT_FALSE(toggle("MusicToggle")->isOn());

    toggle("level4")->click();
    // Toggle n stores n - 1, so level4 stores 3.
    EXPECT_EQ(storedLevel(), 3);
    EXPECT_EQ(levels(), (std::vector<bool>{false, false, false, true, false, false}));
    toggle("level6")->click();
    EXPECT_EQ(storedLevel(), 5);
    EXPECT_EQ(levels(), (std::vector<bool>{false, false, false, false, false, true}));

    toggle("level6")->click();  // touched again: off, and the level stays
    EXPECT_EQ(levels(), std::vector<bool>(6, false));
    EXPECT_EQ(storedLevel(), 5);

    // Coming back to the panel shows the stored level again.
    press("PetsBtn");
    press("LevelMusicBtn");
    // The panel left with no toggle on comes back with level6, read from the stored 5.
    EXPECT_EQ(levels(), (std::vector<bool>{false, false, false, false, false, true}));
    EXPECT_EQ(storedLevel(), 5);
}

TEST_F(SettingsScriptTest, AStoredLevelOutsideTheListsSwitchesNoToggleOn) {
    // 9 would need a toggle level10, and the names end at level6.
    Stores::prefs().setInt("level", 9);
    load("Settings");
    frames(1);
    LogCapture log;
    press("LevelMusicBtn");
    EXPECT_EQ(levels(), std::vector<bool>(6, false));
    // The odd value is left in the store and not replaced by a default.
    EXPECT_EQ(storedLevel(), 9);
    EXPECT_TRUE(log.contains("has no toggle"));
}

TEST_F(SettingsScriptTest, TheMusicToggleStopsAndRestartsTheMusicAtOnceAndRemembersIt) {
    // The start scene and the services come first, as the music has to be playing before the
    // settings screen is loaded.
    openScene("Start");
    addServices();
    load("Settings");
    frames(1);
    press("LevelMusicBtn");
    MusicManager* music = MusicManager::instance();
    ASSERT_NE(music, nullptr);
    ASSERT_TRUE(musicSource()->isPlaying());

    const auto musicLabel = [] { return ShownText::get(obj("MusicToggle")->findChild("Label")); };
    EXPECT_EQ(musicLabel(), "Music on");

    LogCapture log;
    clearEvents();
    toggle("MusicToggle")->click();
    EXPECT_EQ(musicLabel(), "Music off");
    EXPECT_EQ(said("AudioManager"), std::vector<std::string>{"audio/fx/popbutton"})
        << "a toggle pops like a button";
    EXPECT_FALSE(musicSource()->isPlaying());
    EXPECT_FALSE(music->musicStatus);
    // The stored number is 1 for off and 0 for on, so an install with nothing stored has music.
    EXPECT_EQ(Stores::prefs().getInt("music"), 1);
    EXPECT_TRUE(log.contains("turned off"));

    // The panel opened again shows the music as switched off.
    press("PetsBtn");
    press("LevelMusicBtn");
    EXPECT_TRUE(toggle("MusicToggle")->isOn());
    // Setting the toggle from the store must not act like a touch, which would start the music
    // again.
    EXPECT_FALSE(musicSource()->isPlaying());

    EXPECT_EQ(musicLabel(), "Music off");
    clearEvents();
    toggle("MusicToggle")->click();
    EXPECT_EQ(musicLabel(), "Music on");
    EXPECT_TRUE(musicSource()->isPlaying());
    EXPECT_TRUE(music->musicStatus);
    EXPECT_EQ(Stores::prefs().getInt("music"), 0);
    EXPECT_TRUE(log.contains("turned on"));
    // The background clip is started once, not once per listener or panel opening.
    EXPECT_EQ(said("MusicManager"), (std::vector<std::string>{"audio/music/background"}));

    // The level toggles pop too, also the one already chosen; opening the panel does not.
    clearEvents();
    press("PetsBtn");
    press("LevelMusicBtn");
    // Two presses give two pops, so setting the toggles from the stores added none.
    EXPECT_EQ(said("AudioManager").size(), 2u) << "the two tab presses";
    clearEvents();
    toggle("level2")->click();
    // The second click switches level2 off again and still pops.
    toggle("level2")->click();
    EXPECT_EQ(said("AudioManager"),
              (std::vector<std::string>{"audio/fx/popbutton", "audio/fx/popbutton"}));
}

}  // namespace
}  // namespace wp
