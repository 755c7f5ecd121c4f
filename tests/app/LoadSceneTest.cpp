#include "app/LoadScene.h"

#include "app/AppFixture.h"
#include "app/Messages.h"

namespace wp {
namespace {

class LoadSceneTest : public test::AppFixture {
  protected:
    void SetUp() override {
        AppFixture::SetUp();
        openScene("MainMenu");
        addServices();
        button = active().createObject("PlayBtn")->addComponent<LoadScene>();
        clearEvents();
    }
    LoadScene* button = nullptr;
};

// Every target but the game counts one screen change for the adverts; only the game menu
// turns the music back up after a game turned it down.
TEST_F(LoadSceneTest, PostsTheLoadCountsTheScreenAndRestoresTheMusicOnlyWhereItShould) {
    const struct {
        const char* target;
        size_t sceneOvers;
        float volumeAfter;
    } cases[] = {
        {"GameScene", 0, 0.1f},
        {"ProgressScene", 1, 1.f},
        {"MainMenu", 1, 0.1f},
        {"Settings", 1, 0.1f},
    };
    for (auto c : cases) {
        SCOPED_TRACE(c.target);
        button->gameObject().setActive(true);
        musicSource()->setVolume(0.1f);
        clearEvents();

        button->LoadTheScene(c.target);

        auto loads = messages(msg::ShowLoading);
        ASSERT_EQ(loads.size(), 1u);
        EXPECT_EQ(loads[0]["data"], c.target);
        auto overs = messages(msg::SceneOver);
        ASSERT_EQ(overs.size(), c.sceneOvers);
        if (!overs.empty()) {
            EXPECT_EQ(overs[0]["data"], 1.0);
        }
        EXPECT_FLOAT_EQ(musicSource()->volume(), c.volumeAfter);
        // The pop sounds on the button channel, and the pressed button is gone.
        auto pops = events("audio", "source", "AudioManager");
        ASSERT_EQ(pops.size(), 1u);
        EXPECT_EQ(pops[0]["clip"], "audio/fx/popbutton");
        EXPECT_FALSE(button->gameObject().activeSelf());
    }
}

TEST_F(LoadSceneTest, WithoutAMusicPlayerTheLoadStillGoesOut) {
    GameObject::destroy(GameObject::find("MusicManager"));
    frames(1);
    button->LoadTheScene("ProgressScene");
    EXPECT_EQ(messages(msg::ShowLoading).size(), 1u);
}

}  // namespace
}  // namespace wp
