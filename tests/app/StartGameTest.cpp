#include "app/StartGame.h"

#include "app/AppFixture.h"
#include "app/SceneNames.h"
#include "app/SettingKeys.h"
#include "engine/host/HostOptions.h"

namespace wp {
namespace {

class StartGameTest : public test::AppFixture {
  protected:
    void SetUp() override {
        AppFixture::SetUp();
        scenes_.add("ChoosePet");
        scenes_.add("MainMenu");
    }
    // One launch: the start scene, then frames until its load is through.
    std::string launch() {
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

TEST_F(StartGameTest, TheHostStartsInTheStartScene) {
    EXPECT_EQ(HostOptions::defaultScene(), scene::Start);
}

}  // namespace
}  // namespace wp
