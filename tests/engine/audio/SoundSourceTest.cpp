#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/SoundSource.h"
#include "engine/audio/recording/RecordingAudioBackend.h"
#include "engine/audio/sdl_mixer/SdlMixerAudioBackend.h"
#include "engine/content/ContentLoader.h"
#include "engine/content/ContentSceneSource.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "support/TempContent.h"

using namespace wp;
using nlohmann::json;

namespace {

struct SoundSourceTest : ::testing::Test {
    test::TempContent content;
    std::vector<json> events;

    void SetUp() override {
        AudioBackend::install(std::make_unique<RecordingAudioBackend>());
        Trace::setRecorder([this](json e) { events.push_back(std::move(e)); });
        content.writeWav("audio/long.wav", 44100);         // 1 s
        content.writeWav("audio/short.wav", 4410);         // 0.1 s
        content.writeWav("audio/half.wav", 11025, 22050);  // 0.5 s
    }
    void TearDown() override {
        Trace::setRecorder(nullptr);
        AudioBackend::install(nullptr);
    }
    static std::shared_ptr<const Clip> clip(const char* path) {
        return ContentLoader::instance().clip(path);
    }
};

// Records whether its source still plays once a routine has waited the clip's length.
struct WaitsForClip : Component {
    SoundSource* source = nullptr;
    std::vector<bool> playingAfterWait;
    Routine run(double length) {
        co_await wait(length);
        playingAfterWait.push_back(source->isPlaying());
    }
};

}  // namespace

TEST_F(SoundSourceTest, EveryPlayIsTracedWithSourceClipAndLength) {
    World world;
    auto* voice = world.scenes()
                      .activate(std::make_unique<Scene>("S"))
                      ->createObject("Voice")
                      ->addComponent<SoundSource>();
    voice->play(clip("audio/half"));
    voice->play(clip("audio/missing"));
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(
        events[0],
        (json{{"kind", "audio"}, {"source", "Voice"}, {"clip", "audio/half"}, {"length", 0.5}}));
    EXPECT_EQ(events[1]["clip"], "audio/missing");
    EXPECT_EQ(events[1]["length"], 0.0);
}

// One channel per source: a new clip cuts off the one playing; other sources play on.
// "Playing" follows the clip's length in world time.
TEST_F(SoundSourceTest, PlayingFollowsTheClipLengthAndANewClipCutsTheOld) {
    World world;
    Scene* s = world.scenes().activate(std::make_unique<Scene>("S"));
    auto* voice = s->createObject("Voice")->addComponent<SoundSource>();
    auto* fx = s->createObject("Fx")->addComponent<SoundSource>();
    auto* waiter = s->createObject("Waiter")->addComponent<WaitsForClip>();
    waiter->source = voice;

    voice->play(clip("audio/half"));
    fx->play(clip("audio/long"));
    waiter->startRoutine(waiter->run(voice->clip->length));
    world.advance(0.25);
    EXPECT_TRUE(voice->isPlaying());
    world.advance(0.25);
    ASSERT_EQ(waiter->playingAfterWait.size(), 1u);
    EXPECT_FALSE(waiter->playingAfterWait[0]);  // done exactly when a routine stops waiting
    EXPECT_FALSE(voice->isPlaying());
    EXPECT_TRUE(fx->isPlaying());

    voice->play(clip("audio/long"));
    world.advance(0.25);
    voice->play(clip("audio/short"));  // cuts the long clip
    world.advance(0.15);
    EXPECT_FALSE(voice->isPlaying());
    EXPECT_TRUE(fx->isPlaying());  // the other channel played on

    voice->play(clip("audio/long"));
    voice->play(clip("audio/missing"));  // an empty slot plays nothing, and stops the source
    EXPECT_FALSE(voice->isPlaying());

    voice->loop = true;
    voice->play(clip("audio/short"));
    world.advance(1.0);
    EXPECT_TRUE(voice->isPlaying());
    voice->stop();
    EXPECT_FALSE(voice->isPlaying());

    voice->play(clip("audio/long"));
    voice->gameObject().setActive(false);  // an inactive source falls silent
    EXPECT_FALSE(voice->isPlaying());
}

TEST_F(SoundSourceTest, SceneFieldsSetClipVolumeLoopAndPlayOnAwake) {
    content.writeJson("scenes/Music.json", {{"objects",
                                             {{{"name", "MusicManager"},
                                               {"components",
                                                {{{"type", "SoundSource"},
                                                  {"clip", "audio/long"},
                                                  {"volume", 0.25},
                                                  {"loop", true},
                                                  {"playOnAwake", true}}}}}}}});
    content.writeJson(
        "scenes/Loud.json",
        {{"objects",
          {{{"name", "X"}, {"components", {{{"type", "SoundSource"}, {"volume", 2}}}}}}}});
    World world;
    ContentSceneSource source(world.scenes());
    ASSERT_TRUE(world.scenes().loadScene("Music"));
    auto* music = GameObject::find("MusicManager")->getComponent<SoundSource>();
    EXPECT_EQ(music->clip, clip("audio/long"));
    EXPECT_FLOAT_EQ(music->volume(), 0.25f);
    EXPECT_TRUE(music->loop);
    EXPECT_TRUE(music->isPlaying());
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["source"], "MusicManager");
    world.advance(2);
    EXPECT_TRUE(music->isPlaying());

    LogCapture log;
    EXPECT_FALSE(world.scenes().loadScene("Loud"));
    EXPECT_TRUE(log.contains("volume"));
}

// The mixer backend on SDL's dummy driver: real channels, one per source.
TEST_F(SoundSourceTest, MixerBackendGivesEverySourceItsOwnChannel) {
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    auto backend = SdlMixerAudioBackend::create();
    if (backend->name() != "sdl_mixer") GTEST_SKIP() << "the mixer could not open";
    AudioBackend::install(std::move(backend));
    World world;
    Scene* s = world.scenes().activate(std::make_unique<Scene>("S"));
    std::vector<SoundSource*> sources;
    for (int i = 0; i < 20; ++i)  // more than the first batch of channels
        // Appended, not "S" + ...: GCC 12 reports an overlapping copy inside that operator+
        // in the release build where there is none (its bug 105651).
        sources.push_back(s->createObject(std::string("S").append(std::to_string(i)))
                              ->addComponent<SoundSource>());
    ContentLoader::instance().clearCache();  // decode for this mixer
    for (auto* src : sources) src->play(clip("audio/long"));
    for (auto* src : sources) EXPECT_TRUE(src->isPlaying());
    sources[3]->stop();
    EXPECT_FALSE(sources[3]->isPlaying());
    EXPECT_TRUE(sources[4]->isPlaying());
    sources[5]->play(clip("audio/missing"));
    EXPECT_FALSE(sources[5]->isPlaying());
    EXPECT_EQ(events.size(), 21u);
}

// Short clips are decoded when first played and kept up to a cap, the least recently played
// going first but never one that is playing; long ones stream, one at a time.
TEST_F(SoundSourceTest, MixerCachesShortClipsUpToItsCapAndStreamsLongOnes) {
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    auto made = SdlMixerAudioBackend::create();
    if (made->name() != "sdl_mixer") GTEST_SKIP() << "the mixer could not open";
    auto* mixer = static_cast<SdlMixerAudioBackend*>(made.get());
    AudioBackend::install(std::move(made));
    content.writeWav("audio/a.wav", 4410);
    content.writeWav("audio/b.wav", 4410);
    content.writeWav("audio/c.wav", 4410);
    content.writeWav("audio/music.wav", 21 * 8000, 8000);  // 21 s
    World world;
    Scene* s = world.scenes().activate(std::make_unique<Scene>("S"));
    auto* fx = s->createObject("Fx")->addComponent<SoundSource>();
    EXPECT_EQ(mixer->cachedClips(), 0u) << "nothing decoded before it is played";

    fx->play(clip("audio/a"));
    const std::size_t one = mixer->cachedBytes();
    ASSERT_GT(one, 0u);
    mixer->setCacheLimit(2 * one);
    fx->play(clip("audio/b"));
    fx->play(clip("audio/a"));  // a is now the more recent
    fx->play(clip("audio/c"));  // b goes
    EXPECT_EQ(mixer->cachedClips(), 2u);
    EXPECT_EQ(mixer->cachedBytes(), 2 * one);

    // A clip that is playing stays even when the cap is passed.
    mixer->setCacheLimit(one);
    auto* other = s->createObject("Other")->addComponent<SoundSource>();
    other->loop = true;
    other->play(clip("audio/b"));
    fx->play(clip("audio/a"));
    EXPECT_TRUE(other->isPlaying());
    EXPECT_TRUE(fx->isPlaying());

    // Music streams: it is not in the cache, and a second stream takes over from the first.
    const std::size_t before = mixer->cachedClips();
    auto* music = s->createObject("Music")->addComponent<SoundSource>();
    music->loop = true;
    music->play(clip("audio/music"));
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(mixer->cachedClips(), before);
    music->setVolume(0.5f);
    EXPECT_TRUE(music->isPlaying());
    auto* second = s->createObject("Second")->addComponent<SoundSource>();
    second->play(clip("audio/music"));
    EXPECT_TRUE(second->isPlaying());
    EXPECT_FALSE(music->isPlaying());
    second->stop();
    EXPECT_FALSE(second->isPlaying());
}

// A group's volume multiplies its sources' own volumes, playing or not; other groups keep
// theirs.
TEST_F(SoundSourceTest, AGroupVolumeReachesEverySourceOfTheGroupAtOnce) {
    World world;
    Scene* s = world.scenes().activate(std::make_unique<Scene>("S"));
    auto* music = s->createObject("Music")->addComponent<SoundSource>();
    music->setGroup(SoundSource::Group::Music);
    music->setVolume(0.5f);
    auto* voice = s->createObject("Voice")->addComponent<SoundSource>();
    voice->setGroup(SoundSource::Group::Voice);
    auto* fx = s->createObject("Fx")->addComponent<SoundSource>();
    const auto& backend = static_cast<const RecordingAudioBackend&>(AudioBackend::current());
    music->play(clip("audio/long"));
    voice->play(clip("audio/long"));
    fx->play(clip("audio/long"));
    // Channels open in the order the sources first played.
    auto heard = [&](int ch) { return backend.channel(ch)->volume; };
    EXPECT_FLOAT_EQ(heard(0), 0.5f);

    SoundSource::setGroupVolume(SoundSource::Group::Music, 0.4f);
    EXPECT_FLOAT_EQ(heard(0), 0.2f) << "music playing, at once";
    EXPECT_FLOAT_EQ(heard(1), 1.0f);
    EXPECT_FLOAT_EQ(heard(2), 1.0f);
    SoundSource::setGroupVolume(SoundSource::Group::Voice, 0);
    voice->play(clip("audio/short"));
    EXPECT_FLOAT_EQ(heard(1), 0.0f) << "a new clip of a silenced group";
    SoundSource::setGroupVolume(SoundSource::Group::Effects, 7);
    EXPECT_FLOAT_EQ(SoundSource::groupVolume(SoundSource::Group::Effects), 1.0f) << "clamped";

    for (auto g : {SoundSource::Group::Music, SoundSource::Group::Voice})
        SoundSource::setGroupVolume(g, 1);
    EXPECT_FLOAT_EQ(heard(0), 0.5f);
}
