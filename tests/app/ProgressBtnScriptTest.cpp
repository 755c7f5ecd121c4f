/*
 * Checks what a press on the progress screen sets off: the game number stored in MainAppManager,
 * the load message, the sounds, and the button hiding itself. The tests read the results from
 * posted messages and audio events, so SetUp clears the events last. A game's sound routine is
 * only prepared in a static of AudioManager; one test shows that it stays silent and another runs
 * it.
 */
#include "app/ProgressBtnScript.h"

#include "app/AppFixture.h"
#include "app/MainAppManager.h"
#include "app/Messages.h"

namespace wp {
namespace {

class ProgressBtnScriptTest : public test::AppFixture {
  protected:
    void SetUp() override {
        AppFixture::SetUp();
        openScene("Start");
        // Made in an earlier scene, so the tests also rely on the manager outliving the change to
        // ProgressScene.
        active().createObject("MainAppManager")->addComponent<MainAppManager>();
        addServices();
        openScene("ProgressScene");
        button = active().createObject("GameBtn5")->addComponent<ProgressBtnScript>();
        clearEvents();
    }
    ProgressBtnScript* button = nullptr;
};

TEST_F(ProgressBtnScriptTest, AGameButtonStoresItsGameAndLoadsTheGameQuietly) {
    button->goToGame(5);
    EXPECT_EQ(MainAppManager::Instance->levelNumber, 5);
    auto loads = messages(msg::ShowLoading);
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0]["data"], "GameScene");
    EXPECT_TRUE(messages(msg::SceneOver).empty());
    EXPECT_FALSE(button->gameObject().activeSelf());
    // The game says its own name as it opens; the button prepares its routine but leaves
    // it unplayed.
    EXPECT_TRUE(AudioManager::miniGameAudioCoroutine.valid());
    // Two seconds at 60 frames a second, time enough for a routine started by mistake to be heard.
    frames(120);
    EXPECT_TRUE(events("audio").empty());
}

// Run, the prepared routine pops and then, once the pop has played, names the game.
TEST_F(ProgressBtnScriptTest, ThePreparedRoutinePopsThenNamesTheGame) {
    button->goToGame(4);
    AudioManager* audio = AudioManager::instance();
    audio->startRoutine(std::move(AudioManager::miniGameAudioCoroutine));
    auto played = events("audio", "source", "AudioManager");
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0]["clip"], "audio/fx/popbutton");
    const double popLength = AudioManager::popClip->length;
    ASSERT_GT(popLength, 0);
    // Stops just short of the pop's end: a pop of 0.5 s gives 30 - 1 = 29 frames, with the name
    // still unplayed. The two frames after that cross the end.
    frames(static_cast<int>(popLength * 60) - 1);
    EXPECT_EQ(events("audio", "source", "AudioManager").size(), 1u);
    frames(2);
    played = events("audio", "source", "AudioManager");
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[1]["clip"], "audio/questions/memory-game");
}

TEST_F(ProgressBtnScriptTest, TheHomeButtonPopsAndGoesBackToTheMenu) {
    button->homeBtn();
    auto loads = messages(msg::ShowLoading);
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0]["data"], "MainMenu");
    EXPECT_EQ(events("audio", "source", "AudioManager").size(), 1u);
    EXPECT_FALSE(button->gameObject().activeSelf());
}

}  // namespace
}  // namespace wp
