/*
 * Checks that one audio service outlives a change of scene and keeps its sound channel, and that
 * asking for the instance also finds and keeps a service whose object is inactive.
 */
#include "app/AudioManager.h"

#include "app/AppFixture.h"
#include "cycle/GameRules.h"

namespace wp {
namespace {

using AudioManagerTest = test::AppFixture;

TEST_F(AudioManagerTest, ASecondServiceGoesAndThePopStillSoundsOnTheFirstOnesChannel) {
    openScene("Start");
    addServices();
    AudioManager* first = AudioManager::instance();
    ASSERT_NE(first, nullptr);
    SoundSource* channel = AudioManager::audioPlayer.get();
    ASSERT_EQ(channel, first->getComponent<SoundSource>());
    EXPECT_EQ(AudioManager::miniGamesAudioClip().size(), GameRules::listed().size());
    EXPECT_EQ(AudioManager::miniGamesAudioClip().at(5)->path, "audio/questions/spelling");

    openScene("MainMenu");
    // Adds a second pair of sound objects while the first pair is kept; the later lookup in the
    // active scene finds nothing because the duplicate is gone and the survivor lives in the kept
    // scene.
    addServices();
    frames(1);
    EXPECT_EQ(AudioManager::instance(), first);
    EXPECT_EQ(AudioManager::audioPlayer.get(), channel);
    EXPECT_EQ(active().find("AudioManager"), nullptr);

    // Drops the audio events recorded so far, so the count of one covers this pop alone.
    clearEvents();
    AudioManager::playPopButton();
    auto pops = events("audio", "source", "AudioManager");
    ASSERT_EQ(pops.size(), 1u);
    EXPECT_EQ(pops[0]["clip"], "audio/fx/popbutton");
    EXPECT_TRUE(channel->isPlaying());
}

// A scene started on its own (no start scene before it) still finds its button sounds.
TEST_F(AudioManagerTest, TheAccessorFindsAServiceThatHasNotWokenYet) {
    Scene& s = openScene("Settings");
    auto obj = std::make_unique<GameObject>("AudioManager");
    // Must come before the object joins the scene, or the service could wake and register itself.
    obj->setActive(false);
    obj->addComponent<SoundSource>();
    auto* service = obj->addComponent<AudioManager>();
    s.add(std::move(obj));
    EXPECT_EQ(AudioManager::instance(), service);
    EXPECT_EQ(service->gameObject().scene(), &world().scenes().keptScene());
}

}  // namespace
}  // namespace wp
