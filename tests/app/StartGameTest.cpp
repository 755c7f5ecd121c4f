#include "app/StartGame.h"

#include "app/AppFixture.h"
#include "app/ChildProfiles.h"
#include "app/SceneNames.h"
#include "app/SettingKeys.h"
#include "engine/host/HostOptions.h"
#include "settings/FirstSettingsScript.h"

namespace wp {
namespace {

class StartGameTest : public test::AppFixture {
  protected:
    void SetUp() override {
        AppFixture::SetUp();
        scenes_.add("ChoosePet");
        scenes_.add("MainMenu");
        scenes_.add("ChooseChild");
    }
    // One launch: the start scene, then frames until its load is through.
    std::string launch() {
        ChildProfiles::open();  // as the host does before the first scene
        openScene("Start").createObject("StartGame")->addComponent<StartGame>();
        frames(10);
        return active().name();
    }
};

TEST_F(StartGameTest, FirstLaunchChoosesAPetAndEveryLaterOneGoesToTheMenu) {
    EXPECT_EQ(launch(), scene::ChoosePet);
    EXPECT_EQ(Stores::saves().loadBool(std::string(key::Start)), true);

    // The next launch reads the same folder afresh, and never picking a pet changes nothing.
    Stores::init(data_.path());
    EXPECT_EQ(launch(), scene::MainMenu);
    Stores::init(data_.path());
    EXPECT_EQ(launch(), scene::MainMenu);
}

TEST_F(StartGameTest, BrothersAndSistersSayWhoIsPlayingFirstAndOneChildGoesStraightOn) {
    EXPECT_EQ(launch(), scene::ChoosePet) << "one child: no chooser";
    ASSERT_TRUE(ChildProfiles::add("Noor", 2));
    Stores::init(data_.path());
    EXPECT_EQ(launch(), scene::ChooseChild);
    // Who plays is chosen there; the start scene marks no one's first run.
    ASSERT_TRUE(ChildProfiles::choose(1));
    EXPECT_FALSE(Stores::saves().exists(std::string(key::Start)));
    EXPECT_EQ(StartGame::firstScene(), scene::ChoosePet);
    // Noor's first run lasts until she picks a pet, also across launches; the pet shown first
    // on the way is not hers.
    Stores::saves().saveInt(std::string(key::CurrentCharacter), 0);
    EXPECT_EQ(ChildProfiles::petOf(1), -1);
    Stores::init(data_.path());
    ChildProfiles::open();
    ASSERT_EQ(ChildProfiles::current(), 1);
    EXPECT_EQ(StartGame::firstScene(), scene::ChoosePet);
    FirstSettingsScript().characterChosen(2);
    EXPECT_EQ(ChildProfiles::petOf(1), 2);
    EXPECT_EQ(StartGame::firstScene(), scene::MainMenu);
    EXPECT_EQ(StartGame::firstScene(), scene::MainMenu);

    // Her brother's first run, before she came, ended on leaving the pet choice: so it stays.
    ASSERT_TRUE(ChildProfiles::choose(0));
    EXPECT_EQ(StartGame::firstScene(), scene::MainMenu);
}

TEST_F(StartGameTest, TheHostStartsInTheStartScene) {
    EXPECT_EQ(HostOptions::defaultScene(), scene::Start);
}

}  // namespace
}  // namespace wp
