/*
 * Tests the voice of the pet and settings screens, which says pet names, praise and instructions
 * through static calls. A voice object has to be in the scene before them. Its sound source may
 * hold a clip of its own, the instructions, which starts by itself shortly after the screen opens.
 */
#include "settings/SettingsAudio.h"

#include "app/AppFixture.h"
#include "engine/core/Log.h"

namespace wp {
namespace {

class SettingsAudioTest : public test::AppFixture {
  protected:
    // Builds the voice with its source and clip complete before the scene takes it over. The scene
    // owns the object, so the returned pointer is good only while the object is there.
    SoundSource* addVoice(const char* clip) {
        auto voice = std::make_unique<GameObject>("SettingsAudio");
        auto* source = voice->addComponent<SoundSource>();
        if (clip) source->clip = ContentLoader::instance().clip(clip);
        voice->addComponent<SettingsAudio>();
        active().add(std::move(voice));
        return source;
    }
    std::vector<std::string> said() const {
        std::vector<std::string> out;
        for (auto& e : events("audio", "source", "SettingsAudio")) out.push_back(e["clip"]);
        return out;
    }
};

// A name asked for before the instructions are due does not take their place.
TEST_F(SettingsAudioTest, TheInstructionsFollowAMomentAfterTheScreenOpensWhateverWasSaidFirst) {
    openScene("ChoosePet");
    addVoice("audio/questions/select-your-player");
    // Pets count from 0, so 2 is Patch.
    SettingsAudio::playNames(2);
    frames(30);
    EXPECT_EQ(said(), (std::vector<std::string>{"audio/questions/patch",
                                                "audio/questions/select-your-player"}));
    SettingsAudio::goodChoice();
    SettingsAudio::playInstructions();
    // The two earlier clips and one for each of these calls.
    EXPECT_EQ(said().size(), 4u);
    EXPECT_EQ(said()[2], "audio/questions/good-choice-cute-pet");
}

TEST_F(SettingsAudioTest, AVoiceWithNoClipOfItsOwnLetsANameFinish) {
    openScene("Settings");
    SoundSource* source = addVoice(nullptr);
    SettingsAudio::playNames(3);
    frames(20);
    EXPECT_EQ(said(), (std::vector<std::string>{"audio/questions/rusty"}));
    // With no instructions due, nothing cut the name short in these 20 frames.
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(SettingsAudioTest, ANumberThatIsNoPetSaysNothing) {
    openScene("Settings");
    addVoice(nullptr);
    LogCapture log;
    // Pets are 0 to 3, so 4 and -1 lie just outside at either end.
    SettingsAudio::playNames(4);
    SettingsAudio::playNames(-1);
    EXPECT_TRUE(said().empty());
    EXPECT_TRUE(log.contains("no pet 4"));
}

}  // namespace
}  // namespace wp
