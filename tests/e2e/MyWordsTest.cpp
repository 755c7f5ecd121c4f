// The family's own words through the real binary: typed into the grown-ups' page, chosen as
// the seventh level on the settings screen, asked in every game, and said by the device's
// voice until a parent records them on the Voice tab.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "e2e/ControlClient.h"
#include "e2e/FamilyWords.h"
#include "e2e/GameRun.h"
#include "e2e/SpellingWord.h"
#include "support/TakeFixtures.h"

using nlohmann::json;
using wp::e2e::addWords;
using wp::e2e::chooseMyWordsLevel;
using wp::e2e::ControlClient;
using wp::e2e::DataFolder;
using wp::e2e::firstRun;
using wp::e2e::gameArgs;
using wp::e2e::intoGame;
using wp::e2e::withScene;

namespace fs = std::filesystem;

namespace {

const std::string kWordClip = "audio/dolch/";

std::string textOf(ControlClient& game, const std::string& name) {
    const json t = game.object(name)["text"];
    return t.is_string() ? t.get<std::string>() : "";
}

// The question words the voice said, and whether the device's voice said them.
struct Said {
    std::string word;
    bool byVoice = false;
    double length = 0;
};
std::vector<Said> wordsSaid(const json& events) {
    std::vector<Said> out;
    for (const json& e : ControlClient::ofKind(events, "audio")) {
        const std::string clip = e.value("clip", "");
        if (clip.rfind(kWordClip, 0) != 0) continue;
        const std::string word = clip.substr(kWordClip.size());
        out.push_back({word, e.value("spoken", "") == word, e.value("length", 0.0)});
    }
    return out;
}

// Every word shown on screen as text.
std::set<std::string> textsShown(ControlClient& game) {
    std::set<std::string> out;
    for (const json& o : game.objects())
        if (o["text"].is_string()) out.insert(o["text"].get<std::string>());
    return out;
}

}  // namespace

TEST(MyWordsEndToEnd, TheFamilysWordsAreALevelOfEveryGame) {
    DataFolder data("mywords");
    const auto args = gameArgs(data);
    firstRun(args);
    addWords(args, {"mia", "Grandma", "zoltan", "pippa", "kiwi", "mia"});
    const std::vector<std::string> mine = {"mia", "grandma", "zoltan", "pippa", "kiwi"};
    chooseMyWordsLevel(args);

    struct Game {
        int number;
        const char* ready;
        bool asksAloud;   // the question says its word
        int familyShown;  // the family's words on the board or the pieces
    };
    // Five words fill pop balloon, first words and the memory game; bingo's sixteen cells
    // take words of level 1 after them; spelling lays out one word.
    const Game games[] = {
        {1, "Balloon4", true, 5},    // pop balloon
        {2, "button4", true, 5},     // first words
        {3, "button15", true, 5},    // bingo: the family's cells are called first
        {4, "CardText9", false, 5},  // the memory game
        {5, "SpellingLetter0", true, 0},
        {6, "goRight", false, 5},  // flash cards: the whole deck is dealt
    };
    for (const Game& g : games) {
        SCOPED_TRACE("game " + std::to_string(g.number));
        ControlClient game(args);
        ASSERT_TRUE(intoGame(game, g.number, g.ready));
        game.advance(6);
        const json events = game.trace();
        const auto shownTexts = textsShown(game);
        const int family = int(std::count_if(mine.begin(), mine.end(), [&](const std::string& w) {
            return shownTexts.contains(w);
        }));
        EXPECT_EQ(family, g.familyShown);
        if (g.asksAloud) {
            // The question's word is one of the family's, said by the device's voice.
            const auto said = wordsSaid(events);
            ASSERT_FALSE(said.empty());
            EXPECT_TRUE(std::count(mine.begin(), mine.end(), said.back().word)) << said.back().word;
            EXPECT_TRUE(said.back().byVoice);
            EXPECT_GT(said.back().length, 0.2);
        }
        if (g.number == 5) {
            std::vector<wp::e2e::Piece> boxes, letters;
            wp::e2e::readPieces(game, boxes, letters);
            const std::string word = wp::e2e::wordOf(letters);
            EXPECT_TRUE(std::count(mine.begin(), mine.end(), word)) << word;
        }
        game.quit();
    }
}

TEST(MyWordsEndToEnd, AWordIsSaidByTheVoiceUntilAParentRecordsIt) {
    DataFolder data("mywords-voice");
    std::vector<float> take;
    wp::test::addSilence(take, 0.5);
    wp::test::addWord(take, 1.6, 0.4);
    wp::test::addSilence(take, 0.5);
    const fs::path microphone = data.path() / "take.wav";
    std::ofstream(microphone, std::ios::binary) << wp::test::wavOf(take);
    auto args = gameArgs(data);
    args.insert(args.end(), {"--microphone", microphone.string()});
    firstRun(args);
    // "mia" is the only word spelling can ask: "ox" is too short for its boxes.
    addWords(args, {"mia", "ox"});
    chooseMyWordsLevel(args);

    const auto spellingSays = [&]() {
        ControlClient game(args);
        EXPECT_TRUE(intoGame(game, 5, "SpellingLetter0"));
        game.advance(6);
        const auto said = wordsSaid(game.trace());
        game.quit();
        return said.empty() ? Said{} : said.back();
    };
    const Said byVoice = spellingSays();
    EXPECT_EQ(byVoice.word, "mia");
    EXPECT_TRUE(byVoice.byVoice);

    {
        ControlClient game(withScene(args, "GrownUps"));
        game.advance(2);
        game.click("VoiceTab");
        game.advance(0.3);
        game.click("VoiceMyWords");
        game.advance(0.3);
        ASSERT_EQ(textOf(game, "VoiceWord0"), "mia");
        ASSERT_EQ(textOf(game, "VoiceWord1"), "ox");
        game.click("RecordBtn0");
        game.advance(1);
        game.click("RecordBtn0");
        game.advance(0.2);
        ASSERT_EQ(textOf(game, "VoiceState0"), "Recorded");
        game.quit();
    }
    const Said recorded = spellingSays();
    EXPECT_EQ(recorded.word, "mia");
    EXPECT_FALSE(recorded.byVoice);
    // The recording: the take's 1.6 s word (trimmed where it fades in and out), not the
    // voice's half second.
    EXPECT_GT(recorded.length, 1.3);
    EXPECT_LT(recorded.length, 1.8);
    EXPECT_LT(byVoice.length, 1.0);
}
