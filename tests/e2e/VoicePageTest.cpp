// The grown-ups' recordings page through the real binary, with a WAV file as the microphone:
// a word recorded, played and deleted; a silent take refused, said and written; the letters
// as the second list.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "e2e/ControlClient.h"
#include "e2e/GameRun.h"
#include "support/TakeFixtures.h"
#include "support/TempFolder.h"

using nlohmann::json;
using wp::e2e::ControlClient;
using wp::e2e::DataFolder;
using wp::e2e::gameArgs;
using wp::test::TempFolder;

namespace fs = std::filesystem;

namespace {

fs::path writeTake(const DataFolder& data, const std::string& name, double amplitude) {
    std::vector<float> take;
    wp::test::addSilence(take, 0.6);
    if (amplitude > 0) wp::test::addWord(take, 0.8, amplitude);
    wp::test::addSilence(take, 0.6);
    const fs::path file = data.path() / name;
    std::ofstream(file, std::ios::binary) << wp::test::wavOf(take);
    return file;
}

// The grown-ups' area with `microphone` as the microphone (none when empty).
std::vector<std::string> voiceArgs(const DataFolder& data, const fs::path& microphone) {
    auto args = gameArgs(data);
    args.insert(args.end(), {"--scene", "GrownUps"});
    if (!microphone.empty()) args.insert(args.end(), {"--microphone", microphone.string()});
    return args;
}

void openVoicePage(ControlClient& game) {
    game.advance(2);
    game.click("VoiceTab");
    game.advance(0.5);
}

// The text an object shows; empty for none.
std::string textOf(ControlClient& game, const std::string& name) {
    const json t = game.object(name)["text"];
    return t.is_string() ? t.get<std::string>() : "";
}

bool saidClip(const json& events, const std::string& source, const std::string& clip) {
    for (const json& e : ControlClient::ofKind(events, "audio"))
        if (e.value("source", "") == source && e.value("clip", "") == clip) return true;
    return false;
}

}  // namespace

TEST(VoicePageEndToEnd, AWordIsRecordedPlayedAndDeletedThroughTheHeadlessMicrophone) {
    DataFolder data("voicepage");
    ControlClient game(voiceArgs(data, writeTake(data, "word.wav", 0.4)));
    openVoicePage(game);
    const std::string word = textOf(game, "VoiceWord0");
    ASSERT_FALSE(word.empty());
    // With one child, recordings are every child's: in the family's folder, so a brother or
    // sister added later hears them too.
    const fs::path kept = data.path() / "recordings" / "audio" / "dolch" / (word + ".ogg");
    EXPECT_FALSE(game.object("PlayBtn0")["active"].get<bool>());

    game.click("RecordBtn0");
    game.advance(1.5);
    EXPECT_EQ(textOf(game, "RecordBtn0Text"), "Stop");
    game.click("RecordBtn0");
    game.advance(0.2);
    EXPECT_TRUE(fs::exists(kept));
    EXPECT_EQ(textOf(game, "VoiceState0"), "Recorded");
    EXPECT_EQ(textOf(game, "VoiceMessage"), "Kept. Press Play to hear it.");
    game.trace();
    game.click("PlayBtn0");
    game.advance(0.2);
    EXPECT_TRUE(saidClip(game.trace(), "RecordingPlayback", "audio/dolch/" + word));

    game.click("DeleteBtn0");
    game.advance(0.2);
    EXPECT_FALSE(fs::exists(kept));
    EXPECT_EQ(textOf(game, "VoiceState0"), "");
    EXPECT_FALSE(game.object("PlayBtn0")["active"].get<bool>());

    // The letters are the second list.
    game.click("VoiceLetters");
    game.advance(0.2);
    EXPECT_EQ(textOf(game, "VoiceWord0"), "a");
    EXPECT_EQ(textOf(game, "VoicePageText"), "1 to 6 of 26");
    game.click("RecordBtn1");
    game.advance(1);
    game.click("RecordBtn1");
    game.advance(0.2);
    EXPECT_TRUE(fs::exists(data.path() / "recordings" / "audio" / "letters" / "b.ogg"));
    EXPECT_FALSE(game.object("VoiceForAllBtn")["active"].get<bool>()) << "no one to choose";
    game.quit();
}

TEST(VoicePageEndToEnd, ARefusedTakeIsWrittenAndSaidAndKeepsNothing) {
    DataFolder data("voicepage");
    struct Case {
        const char* file;
        double amplitude;
        const char* message;
        const char* clip;
    };
    const Case cases[] = {
        {"silent.wav", 0.0, "Nothing was heard. Try again, a little closer to the microphone.",
         "audio/grownups/take-silent"},
        {"loud.wav", 2.5, "That was too loud. Try again, a little further from the microphone.",
         "audio/grownups/take-clipped"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        ControlClient game(voiceArgs(data, writeTake(data, c.file, c.amplitude)));
        openVoicePage(game);
        game.click("RecordBtn0");
        game.advance(1);
        game.trace();
        game.click("RecordBtn0");
        game.advance(0.2);
        EXPECT_EQ(textOf(game, "VoiceMessage"), c.message);
        EXPECT_TRUE(saidClip(game.trace(), "VoiceMessageAudio", c.clip));
        EXPECT_EQ(textOf(game, "VoiceState0"), "");
        game.quit();
    }
    EXPECT_FALSE(fs::exists(data.path() / "recordings" / "audio"));

    // No microphone at all.
    ControlClient game(voiceArgs(data, {}));
    openVoicePage(game);
    game.click("RecordBtn0");
    game.advance(0.2);
    EXPECT_EQ(textOf(game, "VoiceMessage"), "No microphone was found.");
    EXPECT_EQ(textOf(game, "RecordBtn0Text"), "Record");
    game.quit();
}

// With two children the parent chooses whose a new recording is. Every child's goes in the
// family's folder: Child 1 hears Sam's take, and it stays when Sam is removed. Sam's alone goes
// in Sam's folder: Child 1 does not hear it, and it goes with Sam. Child 1's own recording and
// the family's older one stay, byte for byte, either way.
TEST(VoicePageEndToEnd, ARecordingIsEveryChildsOrOneChildsAsChosen) {
    struct Case {
        const char* chip;        // pressed while Sam plays
        const char* folder;      // where Sam's take is kept
        const char* samState;    // what Sam's row then says
        const char* firstState;  // what Child 1's row says of it, in "For Child 1"
        bool keptWithoutSam;     // after Sam is removed
    };
    const Case cases[] = {
        {"VoiceForAllBtn", "recordings", "For every child", "Every child's", true},
        {"VoiceForChildBtn", "child-2/recordings", "Only for Sam", "", false},
    };
    auto record = [](ControlClient& game, int row, const char* state) {
        const std::string n = std::to_string(row);
        game.click("RecordBtn" + n);
        game.advance(1);
        game.click("RecordBtn" + n);
        game.advance(0.2);
        EXPECT_EQ(textOf(game, "VoiceState" + n), state) << "row " << n;
    };
    auto playing = [](const DataFolder& data, int child) {
        json list = json::parse(TempFolder::get(data / "children.json"));
        list["fields"]["current"] = child;
        std::ofstream(data.path() / "children.json") << list.dump();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chip);
        DataFolder data("voicepage");
        const fs::path mic = writeTake(data, "word.wav", 0.4);
        std::string words[3];
        {
            ControlClient game(voiceArgs(data, mic));
            game.advance(2);
            game.click("ChildrenTab");
            game.advance(0.3);
            game.click("ChildNameField");
            game.expectOk("text Sam");
            game.click("AddChildBtn");
            game.advance(0.2);
            game.click("VoiceTab");
            game.advance(0.5);
            EXPECT_EQ(textOf(game, "VoiceMessage"),
                      "Every child hears these, unless they have their own. Press Record, say "
                      "the word, then press Stop.");
            EXPECT_EQ(textOf(game, "VoiceForChildText"), "For Child 1");
            EXPECT_FALSE(game.object("VoiceForOne")["active"].get<bool>());
            for (int i = 0; i < 3; ++i) words[i] = textOf(game, "VoiceWord" + std::to_string(i));
            game.click("VoiceForChildBtn");
            game.advance(0.2);
            record(game, 1, "Only for Child 1");
            game.quit();
        }
        const fs::path first = data.path() / "child-1" / "recordings" / "audio" / "dolch";
        const fs::path family = data.path() / "recordings" / "audio" / "dolch";
        const std::string firstBytes = TempFolder::get(first / (words[1] + ".ogg"));
        ASSERT_FALSE(firstBytes.empty());
        // A family recording from before there were children (the same sound will do).
        fs::create_directories(family);
        fs::copy_file(first / (words[1] + ".ogg"), family / (words[2] + ".ogg"));

        // Sam plays next: the choice is the family's, kept from Child 1's turn.
        playing(data, 1);
        const fs::path samsTake = data.path() / c.folder / "audio" / "dolch" / (words[0] + ".ogg");
        {
            ControlClient game(voiceArgs(data, mic));
            openVoicePage(game);
            EXPECT_EQ(textOf(game, "VoiceMessage"),
                      "Only Sam hears these; they go if Sam is removed. Press Record, say the "
                      "word, then press Stop.");
            EXPECT_EQ(textOf(game, "VoiceState1"), "") << "Child 1's recording is theirs";
            EXPECT_EQ(textOf(game, "VoiceState2"), "Every child's") << "Sam hears the family's";
            EXPECT_FALSE(game.object("DeleteBtn2")["active"].get<bool>())
                << "not deleted for everyone from Sam's own list";
            game.click(c.chip);
            game.advance(0.2);
            record(game, 0, c.samState);
            EXPECT_TRUE(fs::exists(samsTake));
            game.quit();
        }

        // Child 1 again: hears Sam's take only when it is every child's; then Sam goes.
        playing(data, 0);
        {
            ControlClient game(voiceArgs(data, mic));
            openVoicePage(game);
            game.click("VoiceForChildBtn");
            game.advance(0.2);
            EXPECT_EQ(textOf(game, "VoiceState0"), c.firstState);
            EXPECT_EQ(textOf(game, "VoiceState1"), "Only for Child 1");

            game.click("ChildrenTab");
            game.advance(0.3);
            game.click("ChildRow1");
            game.click("RemoveChildBtn");
            game.advance(0.2);
            EXPECT_EQ(textOf(game, "RemoveAskText"),
                      "Remove Sam and all their progress, stickers and recordings?");
            game.click("RemoveYesBtn");
            game.advance(0.2);
            EXPECT_FALSE(fs::exists(data.path() / "child-2"));

            // One child: the page shows what they hear, with no choice to make.
            game.click("VoiceTab");
            game.advance(0.5);
            EXPECT_FALSE(game.object("VoiceForChildBtn")["active"].get<bool>());
            EXPECT_EQ(textOf(game, "VoiceForOne"), "For every child, and any child added later.");
            EXPECT_TRUE(game.object("VoiceForOne")["active"].get<bool>());
            EXPECT_EQ(textOf(game, "VoiceState0"), c.keptWithoutSam ? "Recorded" : "");
            EXPECT_EQ(textOf(game, "VoiceState1"), "Recorded");
            EXPECT_EQ(textOf(game, "VoiceState2"), "Recorded");
            game.quit();
        }
        EXPECT_EQ(fs::exists(samsTake), c.keptWithoutSam);
        EXPECT_EQ(TempFolder::get(first / (words[1] + ".ogg")), firstBytes);
        EXPECT_EQ(TempFolder::get(family / (words[2] + ".ogg")), firstBytes);
    }
}
