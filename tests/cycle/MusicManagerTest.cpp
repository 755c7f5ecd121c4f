/*
 * Checks when the music player sounds and that a single one survives scene changes. The stored
 * "music" setting decides at launch; afterwards stopMusic and playMusic change `musicStatus` and
 * the source together. Tests compare that flag with the source and with the sound events logged.
 */
#include "cycle/MusicManager.h"

#include "app/AppFixture.h"

namespace wp {
namespace {

using MusicManagerTest = test::AppFixture;

TEST_F(MusicManagerTest, PlaysFromLaunchUnlessMusicIsSwitchedOff) {
    // Only a stored 1 silences the music; a missing value, 0 and 2 all let it play.
    const struct {
        int stored;  // -1: never written
        bool plays;
    } cases[] = {{-1, true}, {0, true}, {1, false}, {2, true}};
    for (auto c : cases) {
        SCOPED_TRACE(c.stored);
        Stores::prefs().deleteAll();
        // Skipped for -1, so that case runs with the key absent and not with a stored -1.
        if (c.stored >= 0) Stores::prefs().setInt("music", c.stored);
        openScene("Start");
        clearEvents();
        addServices();
        MusicManager* music = MusicManager::instance();
        ASSERT_NE(music, nullptr);
        EXPECT_EQ(music->musicStatus, c.plays);
        EXPECT_EQ(musicSource()->isPlaying(), c.plays);
        // Switched off, not even the first instant of the tune goes out.
        EXPECT_EQ(events("audio", "source", "MusicManager").size(), c.plays ? 1u : 0u);
        // The next case starts a fresh process.
        GameObject::destroy(&music->gameObject());
        // Both kept services have to go, and the frame after lets the removal happen; otherwise
        // the next case would find the old player and its old state.
        GameObject::destroy(GameObject::find("AudioManager"));
        frames(1);
    }
}

TEST_F(MusicManagerTest, ASecondPlayerDisappearsWithoutPlayingAndTheFirstKeepsItsState) {
    openScene("Start");
    addServices();
    MusicManager* first = MusicManager::instance();
    // Stopped on purpose: a new player would start with music on, so silence after the second
    // scene shows that the first one's state was kept.
    first->stopMusic();
    clearEvents();

    openScene("MainMenu");
    addServices();  // a scene that holds its own sound objects
    frames(1);
    EXPECT_EQ(MusicManager::instance(), first);
    EXPECT_FALSE(first->musicStatus);
    EXPECT_FALSE(musicSource()->isPlaying());
    EXPECT_TRUE(events("audio", "source", "MusicManager").empty());
    EXPECT_EQ(active().find("MusicManager"), nullptr);
}

TEST_F(MusicManagerTest, StopAndPlayFallBackToTheirOwnSourceWhenTheStoredOneIsGone) {
    openScene("Start");
    addServices();
    MusicManager* music = MusicManager::instance();
    // Empties the shared pointer while the component's own source lives on; stopping must still
    // silence that source and store it again.
    MusicManager::musicPlayer = nullptr;
    music->stopMusic();
    EXPECT_FALSE(music->musicStatus);
    EXPECT_FALSE(musicSource()->isPlaying());
    EXPECT_EQ(MusicManager::musicPlayer.get(), musicSource());

    MusicManager::musicPlayer = nullptr;
    music->playMusic();
    EXPECT_TRUE(music->musicStatus);
    EXPECT_TRUE(musicSource()->isPlaying());
}

}  // namespace
}  // namespace wp
