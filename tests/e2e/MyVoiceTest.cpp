// The family's recordings in the real game: every word of the content recorded (a take of
// its own length, longer than any word the game's voice says), then the words the games say
// are the recordings; with the grown-ups' switch off they are the game's own clips again.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "e2e/ControlClient.h"
#include "e2e/GameRun.h"
#include "e2e/SpellingWord.h"
#include "engine/audio/ClipReader.h"
#include "engine/audio/Recordings.h"
#include "support/TakeFixtures.h"

using nlohmann::json;
using wp::e2e::ControlClient;
using wp::e2e::DataFolder;
using wp::e2e::firstRun;
using wp::e2e::gameArgs;
using wp::e2e::gameContent;
using wp::e2e::intoGame;

namespace fs = std::filesystem;

namespace {

// The spoken words (clips of audio/dolch/) the game played, with their lengths.
std::vector<std::pair<std::string, double>> wordsSaid(const json& events) {
    std::vector<std::pair<std::string, double>> out;
    for (const json& e : ControlClient::ofKind(events, "audio")) {
        const std::string clip = e.value("clip", "");
        if (clip.rfind("audio/dolch/", 0) == 0) out.emplace_back(clip, e.value("length", 0.0));
    }
    return out;
}

// The length of the game's own clip of a content path.
double builtLength(const std::string& clip) {
    std::string error;
    const auto info = wp::ClipReader::read(fs::path(gameContent()) / (clip + ".ogg"), error);
    return info ? info->seconds() : -1;
}

// Into spelling, until its letters are out, and the question spoken.
json spellingQuestion(ControlClient& game) {
    std::vector<wp::e2e::Piece> boxes, letters;
    game.advance(2.0);
    game.click("PlayBtn");
    game.advance(2.0);
    game.click("GameBtn5");
    EXPECT_TRUE(game.advanceUntil(
        [&](ControlClient& g) {
            wp::e2e::readPieces(g, boxes, letters);
            return !letters.empty();
        },
        10));
    game.advance(8);
    return game.trace();
}

}  // namespace

TEST(MyVoiceEndToEnd, ARecordedWordIsHeardInsteadOfTheGamesVoiceUntilSwitchedOff) {
    DataFolder data("myvoice");
    const std::vector<std::string> args = gameArgs(data);
    firstRun(args);

    // 2.4 s of voice: about that, trimmed, with a little air at each end.
    std::vector<float> take;
    wp::test::addSilence(take, 0.5);
    wp::test::addWord(take, 2.4, 0.4);
    wp::test::addSilence(take, 0.5);
    auto& rec = wp::Recordings::instance();
    rec.setFolder(data.path() / "recordings");
    int recorded = 0;
    for (const auto& f : fs::directory_iterator(fs::path(gameContent()) / "audio" / "dolch")) {
        if (f.path().extension() != ".ogg") continue;
        const std::string path = "audio/dolch/" + f.path().stem().string();
        if (!wp::Recordings::validPath(path)) continue;
        ASSERT_TRUE(rec.keep(path, take, wp::test::kTakeRate).kept) << path;
        ++recorded;
    }
    rec.setFolder({});
    ASSERT_GT(recorded, 100);

    {
        ControlClient game(args);
        const auto said = wordsSaid(spellingQuestion(game));
        ASSERT_FALSE(said.empty());
        for (const auto& [clip, length] : said) {
            SCOPED_TRACE(clip);
            EXPECT_NEAR(length, 2.4, 0.15);
            EXPECT_LT(builtLength(clip), 2.0);
        }
        game.quit();
    }

    // The switch, in the grown-ups' sound page; kept over a restart.
    {
        ControlClient grownUps([&] {
            auto a = args;
            a.insert(a.end(), {"--scene", "GrownUps"});
            return a;
        }());
        grownUps.advance(2);
        grownUps.click("SoundTab");
        grownUps.advance(0.5);
        EXPECT_EQ(grownUps.object("MyVoiceState")["text"],
                  "Words you recorded are played in your voice.");
        grownUps.click("UseMyVoiceToggle");
        grownUps.advance(0.5);
        EXPECT_EQ(grownUps.object("MyVoiceState")["text"],
                  "Your recordings are kept, and the game's voice says every word.");
        grownUps.quit();
    }
    {
        ControlClient game(args);
        const auto said = wordsSaid(spellingQuestion(game));
        ASSERT_FALSE(said.empty());
        for (const auto& [clip, length] : said) {
            SCOPED_TRACE(clip);
            EXPECT_NEAR(length, builtLength(clip), 0.01);
        }
        game.quit();
    }
    EXPECT_TRUE(fs::exists(data.path() / "recordings" / "audio" / "dolch" / "the.ogg"))
        << "switching off keeps the recordings";
}
