#include "engine/audio/Recordings.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/audio/AudioCapture.h"
#include "engine/audio/ClipReader.h"
#include "engine/audio/capture/FileAudioCapture.h"
#include "engine/content/ContentLoader.h"
#include "support/TakeFixtures.h"
#include "support/TempContent.h"
#include "support/TempFolder.h"

using namespace wp;
using namespace wp::test;

namespace {

// A recordings folder of its own, the built clip of "cat" beside it, and the usual state
// put back afterwards.
struct RecordingsStage {
    TempContent content;
    TempFolder data{"recordings"};
    RecordingsStage() {
        content.writeWav("audio/dolch/cat.wav", 11025, 22050, 1);
        Recordings::instance().setFolder(data.path() / "recordings");
        Recordings::instance().setInUse(true);
    }
    ~RecordingsStage() {
        AudioCapture::install(nullptr);
        Recordings::instance().setInUse(true);
        Recordings::instance().setFolders({}, {});
    }
};

std::vector<float> spokenWord(double amplitude = 0.4) {
    std::vector<float> take;
    addSilence(take, 0.8);
    addWord(take, 0.6, amplitude);
    addSilence(take, 0.8);
    return take;
}

}  // namespace

TEST(RecordingsTest, AKeptTakeIsPlayedBeforeTheBuiltClipUntilSwitchedOffOrDeleted) {
    RecordingsStage stage;
    auto& rec = Recordings::instance();
    auto& loader = ContentLoader::instance();
    const auto built = loader.clip("audio/dolch/cat");
    ASSERT_FALSE(built->empty());

    const auto kept = rec.keep("audio/dolch/cat", spokenWord(), kTakeRate);
    ASSERT_TRUE(kept.kept) << kept.message;
    const auto file = stage.data.path() / "recordings" / "audio" / "dolch" / "cat.ogg";
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(rec.list(), std::vector<std::string>{"audio/dolch/cat"});

    // An Ogg Vorbis file the clip reader measures: the trimmed word, at the take's rate.
    auto clip = loader.clip("audio/dolch/cat");
    EXPECT_EQ(clip->file, file);
    EXPECT_EQ(clip->rate, kTakeRate);
    EXPECT_NEAR(clip->length, 0.7, 0.1);

    rec.setInUse(false);
    EXPECT_EQ(loader.clip("audio/dolch/cat")->file, built->file);
    EXPECT_TRUE(std::filesystem::exists(file)) << "the switch keeps the recording";
    rec.setInUse(true);
    EXPECT_EQ(loader.clip("audio/dolch/cat")->file, file);

    // A refused take leaves the recording there was.
    const auto loud = rec.keep("audio/dolch/cat", spokenWord(2.0), kTakeRate);
    EXPECT_FALSE(loud.kept);
    EXPECT_EQ(loud.message, "That was too loud. Try again, a little further from the microphone.");
    EXPECT_EQ(loader.clip("audio/dolch/cat")->file, file);

    EXPECT_TRUE(rec.remove("audio/dolch/cat"));
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(loader.clip("audio/dolch/cat")->file, built->file);
}

TEST(RecordingsTest, DeletingAllEmptiesTheList) {
    RecordingsStage stage;
    auto& rec = Recordings::instance();
    for (const char* p : {"audio/dolch/cat", "audio/dolch/dog", "audio/letters/a"})
        ASSERT_TRUE(rec.keep(p, spokenWord(), kTakeRate).kept) << p;
    EXPECT_EQ(rec.list().size(), 3u);
    EXPECT_EQ(rec.removeAll(), 3);
    EXPECT_TRUE(rec.list().empty());
}

TEST(RecordingsTest, PathsOutsideTheRecordingsFolderAreRefused) {
    RecordingsStage stage;
    for (const char* p :
         {"../cat", "/tmp/cat", "audio//cat", "audio/dolch/", "", "Audio/Cat", "audio/dolch/c.t"}) {
        SCOPED_TRACE(p);
        EXPECT_FALSE(Recordings::validPath(p));
        EXPECT_FALSE(Recordings::instance().keep(p, spokenWord(), kTakeRate).kept);
    }
    EXPECT_TRUE(Recordings::instance().list().empty());
}

// The headless microphone: each take is the file from its start, mixed to mono.
TEST(RecordingsTest, TheFileMicrophoneGivesTheWholeFileEachTake) {
    RecordingsStage stage;
    const auto wav = stage.content.write("mic.wav", wavOf(spokenWord()));
    AudioCapture::install(std::make_unique<FileAudioCapture>(wav));
    auto& rec = Recordings::instance();
    for (const char* p : {"audio/dolch/cat", "audio/dolch/dog"}) {
        SCOPED_TRACE(p);
        std::string error;
        ASSERT_TRUE(rec.startTake(error)) << error;
        EXPECT_TRUE(rec.taking());
        const auto out = rec.finishTake(p);
        ASSERT_TRUE(out.kept) << out.message;
        EXPECT_NEAR(out.seconds, 0.7, 0.1);
    }
    // A take never started is not kept.
    EXPECT_FALSE(rec.finishTake("audio/dolch/cat").kept);
}

TEST(RecordingsTest, NoMicrophoneIsSaidPlainly) {
    RecordingsStage stage;
    std::string error;
    AudioCapture::install(nullptr);
    EXPECT_FALSE(Recordings::instance().startTake(error));
    EXPECT_EQ(error, "No microphone was found.");
    AudioCapture::install(std::make_unique<FileAudioCapture>(stage.data.path() / "none.wav"));
    error.clear();
    EXPECT_FALSE(Recordings::instance().startTake(error));
    EXPECT_EQ(error, "No microphone was found.");
}

// A child's folder and the family's: the child's recording is played, the family's where the
// child has none; new takes are the child's; deleting removes what the child hears.
TEST(RecordingsTest, TheChildsRecordingComesBeforeTheFamilysAndDeletingTakesBoth) {
    RecordingsStage stage;
    auto& rec = Recordings::instance();
    const auto family = stage.data.path() / "recordings";
    const auto child = stage.data.path() / "child-1" / "recordings";
    rec.setFolders(family, {});
    ASSERT_TRUE(rec.keep("audio/dolch/cat", spokenWord(), kTakeRate).kept);
    ASSERT_TRUE(rec.keep("audio/dolch/dog", spokenWord(), kTakeRate).kept);

    rec.setFolders(child, family);
    EXPECT_EQ(ContentLoader::instance().clip("audio/dolch/dog")->file,
              family / "audio/dolch/dog.ogg");
    ASSERT_TRUE(rec.keep("audio/dolch/cat", spokenWord(), kTakeRate).kept);
    EXPECT_TRUE(std::filesystem::exists(child / "audio/dolch/cat.ogg"));
    EXPECT_EQ(ContentLoader::instance().clip("audio/dolch/cat")->file,
              child / "audio/dolch/cat.ogg");
    EXPECT_EQ(rec.list(), (std::vector<std::string>{"audio/dolch/cat", "audio/dolch/dog"}));

    EXPECT_TRUE(rec.remove("audio/dolch/cat"));
    EXPECT_FALSE(rec.has("audio/dolch/cat"));
    EXPECT_FALSE(std::filesystem::exists(family / "audio/dolch/cat.ogg"));
    EXPECT_EQ(rec.removeAll(), 1);
    EXPECT_TRUE(rec.list().empty());
}

// Whose: a take kept for the family is heard by a child with none of their own, one kept for
// the child comes before it; each scope shows and deletes only its own folder's.
TEST(RecordingsTest, EachScopeKeepsShowsAndDeletesItsOwnFolder) {
    using Scope = Recordings::Scope;
    RecordingsStage stage;
    auto& rec = Recordings::instance();
    const auto family = stage.data.path() / "recordings";
    const auto child = stage.data.path() / "child-2" / "recordings";
    rec.setFolders(child, family);
    ASSERT_TRUE(rec.keep("audio/dolch/cat", spokenWord(), kTakeRate, Scope::Family).kept);
    ASSERT_TRUE(rec.keep("audio/dolch/dog", spokenWord(), kTakeRate, Scope::Family).kept);
    ASSERT_TRUE(rec.keep("audio/dolch/dog", spokenWord(), kTakeRate, Scope::Own).kept);
    EXPECT_TRUE(std::filesystem::exists(family / "audio/dolch/cat.ogg"));
    EXPECT_FALSE(std::filesystem::exists(child / "audio/dolch/cat.ogg"));
    EXPECT_EQ(ContentLoader::instance().clip("audio/dolch/cat")->file,
              family / "audio/dolch/cat.ogg");
    EXPECT_EQ(ContentLoader::instance().clip("audio/dolch/dog")->file,
              child / "audio/dolch/dog.ogg");

    struct Case {
        Scope scope;
        bool cat, dog;
        const char* dogFile;  // under the data folder; empty for none
    };
    const Case cases[] = {
        {Scope::Heard, true, true, "child-2/recordings/audio/dolch/dog.ogg"},
        {Scope::Own, false, true, "child-2/recordings/audio/dolch/dog.ogg"},
        {Scope::Family, true, true, "recordings/audio/dolch/dog.ogg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.scope));
        EXPECT_EQ(rec.has("audio/dolch/cat", c.scope), c.cat);
        EXPECT_EQ(rec.has("audio/dolch/dog", c.scope), c.dog);
        EXPECT_EQ(rec.clipOf("audio/dolch/dog", c.scope)->file, stage.data.path() / c.dogFile);
    }

    EXPECT_TRUE(rec.remove("audio/dolch/dog", Scope::Family));
    EXPECT_EQ(ContentLoader::instance().clip("audio/dolch/dog")->file,
              child / "audio/dolch/dog.ogg")
        << "the child's own is still heard";
    EXPECT_EQ(rec.removeAll(Scope::Own), 1);
    EXPECT_EQ(rec.list(), (std::vector<std::string>{"audio/dolch/cat"}));
    EXPECT_FALSE(rec.remove("audio/dolch/cat", Scope::Own));
    EXPECT_TRUE(rec.has("audio/dolch/cat"));
}

// A microphone the browser is refused only after the take started (the page's answer
// comes later): the take ends on Stop with that reason and keeps nothing.
TEST(RecordingsTest, ATakeWhoseMicrophoneWasRefusedKeepsNothingAndSaysWhy) {
    RecordingsStage stage;
    struct Refused : AudioCapture {
        bool on = false;
        std::string_view name() const override { return "refused"; }
        bool start(std::string&) override { return on = true; }
        std::vector<float> stop() override {
            on = false;
            return spokenWord();  // what a take would have held
        }
        bool capturing() const override { return on; }
        int rate() const override { return kTakeRate; }
        std::string_view trouble() const override { return kRefused; }
    };
    AudioCapture::install(std::make_unique<Refused>());
    auto& rec = Recordings::instance();
    std::string error;
    ASSERT_TRUE(rec.startTake(error));
    const std::string refused =
        "The microphone was not allowed. Allow it for this page in the browser, then try again.";
    EXPECT_EQ(rec.takeTrouble(), refused);
    const auto out = rec.finishTake("audio/dolch/cat");
    EXPECT_FALSE(out.kept);
    EXPECT_EQ(out.message, refused);
    EXPECT_FALSE(rec.taking());
    EXPECT_EQ(rec.takeTrouble(), "") << "no take, no trouble";
    EXPECT_TRUE(rec.list().empty());
}

// Takes of a spoken word (made when the tests are built) through the headless microphone:
// the ones that serve are kept as the word's clip, the others refused with the reason the
// parent hears, and nothing kept in their place.
TEST(RecordingsTest, SpokenTakesFromTheFileMicrophoneAreKeptOrRefusedWithTheReason) {
    struct Case {
        const char* file;
        const char* message;  // empty when kept
    };
    const Case cases[] = {
        {"leading-silence.wav", ""},
        {"trailing-silence.wav", ""},
        {"quiet.wav", ""},
        {"loud.wav", ""},
        {"clipped.wav", "That was too loud. Try again, a little further from the microphone."},
        {"long.wav", "That was longer than 3 seconds. Say just the word."},
        {"silent.wav", "Nothing was heard. Try again, a little closer to the microphone."},
    };
    const std::filesystem::path takes = WORDPETS_SPEECH_TAKES;
    std::vector<float> word;
    int rate = 0;
    std::string error;
    ASSERT_TRUE(FileAudioCapture::readWav(takes / "word.wav", word, rate, error)) << error;
    const double wordSeconds = double(word.size()) / double(rate);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        RecordingsStage stage;
        AudioCapture::install(std::make_unique<FileAudioCapture>(takes / c.file));
        auto& rec = Recordings::instance();
        ASSERT_TRUE(rec.startTake(error)) << error;
        const auto out = rec.finishTake("audio/dolch/cat");
        EXPECT_EQ(out.message, c.message);
        const bool kept = std::string(c.message).empty();
        ASSERT_EQ(out.kept, kept);
        if (!kept) {
            EXPECT_TRUE(rec.list().empty());
            continue;
        }
        EXPECT_EQ(rec.list(), std::vector<std::string>{"audio/dolch/cat"});
        const auto clip = ContentLoader::instance().clip("audio/dolch/cat");
        EXPECT_EQ(clip->file, stage.data.path() / "recordings" / "audio" / "dolch" / "cat.ogg");
        EXPECT_EQ(clip->rate, 22050);
        // The word with 0.05 s of air at each end.
        EXPECT_NEAR(clip->length, wordSeconds + 0.1, 0.1);
    }
}
