// The family's recordings in the real game: every word of the content recorded (a take of
// its own length, longer than any word the game's voice says), then the words the games say
// are the recordings; with the grown-ups' switch off they are the game's own clips again.
// And the words of a level recorded on the Voice tab through the headless microphone are
// what each of the six games says.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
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

TEST(MyVoiceEndToEnd, WordsRecordedThroughTheMicrophoneAreWhatEveryGameSays) {
    DataFolder data("myvoice-games");
    const std::vector<std::string> args = gameArgs(data);
    firstRun(args);
    // 1.8 s of voice, kept with 50 ms of air at each end.
    std::vector<float> take;
    wp::test::addSilence(take, 0.4);
    wp::test::addWord(take, 1.8, 0.4);
    wp::test::addSilence(take, 0.4);
    const fs::path mic = data.path() / "mic.wav";
    std::ofstream(mic, std::ios::binary) << wp::test::wavOf(take);

    // Every word of the first level, page by page, on the grown-ups' Voice tab.
    std::set<std::string> recorded;
    {
        auto grownUps = args;
        grownUps.insert(grownUps.end(), {"--scene", "GrownUps", "--microphone", mic.string()});
        ControlClient game(grownUps);
        game.advance(2);
        game.click("VoiceTab");
        game.advance(0.5);
        for (int page = 0; page < 20; ++page) {
            for (int row = 0; row < 6; ++row) {
                const std::string n = std::to_string(row);
                if (!game.object("RecordBtn" + n)["active"].get<bool>()) continue;
                game.click("RecordBtn" + n);
                game.advance(0.3);
                game.click("RecordBtn" + n);
                game.advance(0.1);
                ASSERT_EQ(game.object("VoiceState" + n)["text"], "Recorded");
                recorded.insert(game.object("VoiceWord" + n)["text"].get<std::string>());
            }
            if (!game.object("VoiceNext")["active"].get<bool>()) break;
            game.click("VoiceNext");
            game.advance(0.1);
        }
        game.quit();
    }
    ASSERT_GT(recorded.size(), 30u);

    // Each game, and what makes it say a word: its question, or a card touched.
    struct Game {
        int number;
        const char* name;
        const char* ready;  // an object that is there once the game is
        const char* touch;  // what says a word; none: the question says it
    };
    const Game games[] = {
        {1, "pop balloon", "Balloon0", nullptr}, {2, "first words", "button4", nullptr},
        {3, "bingo", "button15", nullptr},       {4, "memory game", "CardText9", "CloseCard0"},
        {5, "spelling", "RepeatBtn", nullptr},   {6, "flash cards", "goRight", "button0"},
    };
    for (const Game& g : games) {
        SCOPED_TRACE(g.name);
        ControlClient game(args);
        ASSERT_TRUE(intoGame(game, g.number, g.ready));
        game.advance(8);  // the prompt, then the question's word
        if (g.touch) {
            game.click(g.touch);
            game.advance(1);
        }
        int said = 0;
        for (const json& e : ControlClient::ofKind(game.trace(), "audio")) {
            const std::string clip = e.value("clip", "");
            if (clip.rfind("audio/dolch/", 0) != 0) continue;
            SCOPED_TRACE(clip);
            ++said;
            EXPECT_TRUE(recorded.count(clip.substr(12)));
            EXPECT_TRUE(e.value("recorded", false)) << "the trace names a recording";
            EXPECT_NEAR(e.value("length", 0.0), 1.9, 0.15);
        }
        EXPECT_GT(said, 0);
        game.quit();
    }
}
