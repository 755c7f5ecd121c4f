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
    // The one child's recordings are in their own folder.
    const fs::path kept =
        data.path() / "child-1" / "recordings" / "audio" / "dolch" / (word + ".ogg");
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
    EXPECT_TRUE(fs::exists(data.path() / "child-1" / "recordings" / "audio" / "letters" / "b.ogg"));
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
    EXPECT_FALSE(fs::exists(data.path() / "child-1" / "recordings" / "audio"));

    // No microphone at all.
    ControlClient game(voiceArgs(data, {}));
    openVoicePage(game);
    game.click("RecordBtn0");
    game.advance(0.2);
    EXPECT_EQ(textOf(game, "VoiceMessage"), "No microphone was found.");
    EXPECT_EQ(textOf(game, "RecordBtn0Text"), "Record");
    game.quit();
}

// Recordings made while a child plays are that child's and go with them; the family's older
// ones (in the data folder itself) are every child's and stay.
TEST(VoicePageEndToEnd, AChildsRecordingsGoWithTheirProfileAndNoOneElses) {
    DataFolder data("voicepage");
    const fs::path mic = writeTake(data, "word.wav", 0.4);
    auto record = [](ControlClient& game, int row) {
        const std::string n = std::to_string(row);
        game.click("RecordBtn" + n);
        game.advance(1);
        game.click("RecordBtn" + n);
        game.advance(0.2);
        EXPECT_EQ(textOf(game, "VoiceState" + n), "Recorded") << "row " << n;
    };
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
                  "For Child 1: press Record, say the word, then press Stop.");
        for (int i = 0; i < 3; ++i) words[i] = textOf(game, "VoiceWord" + std::to_string(i));
        record(game, 0);
        game.quit();
    }
    const fs::path first = data.path() / "child-1" / "recordings" / "audio" / "dolch";
    const fs::path family = data.path() / "recordings" / "audio" / "dolch";
    const std::string firstBytes = TempFolder::get(first / (words[0] + ".ogg"));
    ASSERT_FALSE(firstBytes.empty());
    // A family recording from before there were children (the same sound will do).
    fs::create_directories(family);
    fs::copy_file(first / (words[0] + ".ogg"), family / (words[2] + ".ogg"));

    // Sam plays next, and records the second word.
    json list = json::parse(TempFolder::get(data / "children.json"));
    list["fields"]["current"] = 1;
    std::ofstream(data.path() / "children.json") << list.dump();
    {
        ControlClient game(voiceArgs(data, mic));
        openVoicePage(game);
        EXPECT_EQ(textOf(game, "VoiceMessage"),
                  "For Sam: press Record, say the word, then press Stop.");
        EXPECT_EQ(textOf(game, "VoiceState0"), "") << "Child 1's recording is theirs";
        EXPECT_EQ(textOf(game, "VoiceState2"), "Recorded") << "the family's is Sam's too";
        record(game, 1);
        ASSERT_TRUE(fs::exists(data.path() / "child-2" / "recordings" / "audio" / "dolch" /
                               (words[1] + ".ogg")));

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

        // Child 1 plays now, and hears their own recording and the family's.
        game.click("VoiceTab");
        game.advance(0.5);
        EXPECT_EQ(textOf(game, "VoiceState0"), "Recorded");
        EXPECT_EQ(textOf(game, "VoiceState1"), "");
        EXPECT_EQ(textOf(game, "VoiceState2"), "Recorded");
        game.quit();
    }
    EXPECT_EQ(TempFolder::get(first / (words[0] + ".ogg")), firstBytes);
    EXPECT_EQ(TempFolder::get(family / (words[2] + ".ogg")), firstBytes);
}
