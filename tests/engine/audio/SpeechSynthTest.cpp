// Words with no clip of their own said by the device's voice: the clip is made (ahead on the
// worker, or at once when asked first), kept as a WAV file and named in the trace; a built
// clip or a family recording of the word comes before it.
#include "engine/audio/SpeechSynth.h"

#include <gtest/gtest.h>

#include "engine/audio/Recordings.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/BackgroundJobs.h"
#include "support/TakeFixtures.h"
#include "support/TempContent.h"
#include "support/TempFolder.h"

using namespace wp;
using namespace wp::test;

namespace {

struct SpeechStage {
    TempContent content;  // a built clip of "cat" only
    TempFolder data{"speech"};
    SpeechStage() {
        content.writeWav("audio/dolch/cat.wav", 11025, 22050, 1);
        Recordings::instance().setFolder(data.path() / "recordings");
        SpeechSynth::instance().setFolder(data.path() / "speech");
        SpeechSynth::instance().setSayable({{"audio/dolch/mia", "mia"},
                                            {"audio/dolch/grandma", "grandma"},
                                            {"audio/dolch/cat", "cat"}});
    }
    ~SpeechStage() {
        SpeechSynth::instance().setSayable({});
        BackgroundJobs::finishAll();
        SpeechSynth::instance().setFolder({});
        Recordings::instance().setFolder({});
    }
};

std::vector<float> spokenTake() {
    std::vector<float> take;
    addSilence(take, 0.5);
    addWord(take, 1.2, 0.4);
    addSilence(take, 0.5);
    return take;
}

}  // namespace

TEST(SpeechSynthTest, AWordWithoutAClipIsSaidByTheVoiceAndARecordingTakesItsPlace) {
    SpeechStage stage;
    auto& loader = ContentLoader::instance();

    // Asked before the worker got to it: made there and then.
    const auto said = loader.clip("audio/dolch/mia");
    ASSERT_TRUE(said);
    EXPECT_FALSE(said->empty());
    EXPECT_EQ(said->spoken, "mia");
    // A short word, said at a child's pace: about half a second, never nothing.
    EXPECT_GT(said->length, 0.2);
    EXPECT_LT(said->length, 2.0);
    EXPECT_EQ(said->file, stage.data.path() / "speech" / "audio" / "dolch" / "mia.wav");
    EXPECT_TRUE(std::filesystem::exists(said->file));

    // Made ahead: the worker's file is there once it has run.
    BackgroundJobs::finishAll();
    EXPECT_TRUE(std::filesystem::exists(stage.data.path() / "speech/audio/dolch/grandma.wav"));
    EXPECT_EQ(loader.clip("audio/dolch/grandma")->spoken, "grandma");

    // The built clip comes first, and the voice is never asked.
    const auto built = loader.clip("audio/dolch/cat");
    EXPECT_EQ(built->spoken, "");
    EXPECT_NEAR(built->length, 0.5, 1e-9);

    // A recording of the word comes before the voice.
    const auto kept = Recordings::instance().keep("audio/dolch/mia", spokenTake(), kTakeRate);
    ASSERT_TRUE(kept.kept) << kept.message;
    const auto recorded = loader.clip("audio/dolch/mia");
    EXPECT_EQ(recorded->spoken, "");
    EXPECT_EQ(recorded->file.extension(), ".ogg");
    EXPECT_NEAR(recorded->length, kept.seconds, 0.01);

    // Switched off, the voice says it again.
    Recordings::instance().setInUse(false);
    EXPECT_EQ(loader.clip("audio/dolch/mia")->spoken, "mia");
    Recordings::instance().setInUse(true);
}

TEST(SpeechSynthTest, AWordNoLongerSayableIsAMissingClipAgainAndItsClipCanGo) {
    SpeechStage stage;
    auto& loader = ContentLoader::instance();
    const auto said = loader.clip("audio/dolch/mia");
    EXPECT_EQ(said->spoken, "mia");
    SpeechSynth::instance().setSayable({{"audio/dolch/grandma", "grandma"}});
    EXPECT_TRUE(loader.clip("audio/dolch/mia")->empty());
    // A word taken off the list leaves no clip of it behind.
    ASSERT_TRUE(std::filesystem::exists(said->file));
    SpeechSynth::instance().forget("audio/dolch/mia");
    EXPECT_FALSE(std::filesystem::exists(said->file));
    // A path no recording could be kept under is never said.
    SpeechSynth::instance().setSayable({{"audio/dolch/../x", "x"}});
    EXPECT_TRUE(loader.clip("audio/dolch/../x")->empty());
}
