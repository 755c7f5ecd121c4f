// A family's long words ("grandparents") on every game's pieces, through the real binary: a
// twelve-letter word keeps a size a young child can read, and it stays on its piece. A
// short word keeps the size it always takes, so the graded lists look as they did.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "e2e/ControlClient.h"
#include "e2e/FamilyWords.h"
#include "e2e/GameRun.h"

using nlohmann::json;
using wp::e2e::addWords;
using wp::e2e::chooseMyWordsLevel;
using wp::e2e::ControlClient;
using wp::e2e::DataFolder;
using wp::e2e::firstRun;
using wp::e2e::fixedClockArgs;
using wp::e2e::intoGame;

namespace {

// Four twelve-letter words, "marshmallows" the widest of them, among short ones.
const std::vector<std::string> kWords = {
    "grandparents", "strawberries", "marshmallows", "caterpillars", "mia",  "bo",
    "teddy",        "pippa",        "nana",         "oscar",        "kiwi", "sam"};

struct GameCase {
    const char* game;
    int number;
    const char* ready;
    const char* textName;  // the word's text on a piece: this, then a number
    float shortHeight;     // the line height of a short word on the piece (world units)
    float longHeight;      // at least this for a twelve-letter word
};

// The long words' floor is about 0.6 of the short words' size; before, a twelve-letter word
// took a third of it on a balloon and half of it on a bingo cell.
const GameCase kGames[] = {
    {"PopBalloon", 1, "Balloon4", "BalloonText", 0.65f, 0.39f},
    {"FirstWords", 2, "button4", "buttonText", 0.52f, 0.31f},
    {"Bingo", 3, "button15", "BtnText", 0.45f, 0.27f},
    {"Memory", 4, "CardText9", "CardText", 0.54f, 0.32f},
    {"FlashCards", 6, "goRight", "CardText", 2.0f, 1.2f},
};

struct Shown {
    std::string text;
    float height = 0;
    float left = 0, right = 0;  // of the text
    float pieceLeft = 0, pieceRight = 0;
};

// The words shown now on pieces whose text is named `prefix` and a number.
std::vector<Shown> wordsShown(ControlClient& game, const std::string& prefix) {
    const json all = game.objects();
    std::vector<Shown> out;
    for (const json& o : all) {
        const std::string name = o.value("name", "");
        if (name.rfind(prefix, 0) != 0 || !o.value("drawn", false)) continue;
        if (!o.contains("bounds") || !o["bounds"].is_array() || !o["text"].is_string()) continue;
        const std::string path = o.value("path", "");
        const std::string parent = path.substr(0, path.rfind('/'));
        std::optional<json> piece;
        for (const json& p : all)
            if (p.value("path", "") == parent && p["bounds"].is_array()) piece = p;
        if (!piece) continue;
        const json& b = o["bounds"];
        const json& pb = (*piece)["bounds"];
        out.push_back({o["text"].get<std::string>(), b[3].get<float>() - b[1].get<float>(),
                       b[0].get<float>(), b[2].get<float>(), pb[0].get<float>(),
                       pb[2].get<float>()});
    }
    return out;
}

bool hasLong(const std::vector<Shown>& words) {
    for (const Shown& w : words)
        if (w.text.size() == 12) return true;
    return false;
}

// Memory's words show when their card is turned: a long word's card and a short word's.
void turnCards(ControlClient& game) {
    std::vector<int> cards;
    bool longDone = false, shortDone = false;
    for (int k = 0; k < 10; ++k) {
        const json t = game.object("CardText" + std::to_string(k))["text"];
        if (!t.is_string()) continue;
        const bool isLong = t.get<std::string>().size() == 12;
        if (isLong ? longDone : shortDone) continue;
        (isLong ? longDone : shortDone) = true;
        cards.push_back(k);
    }
    for (int k : cards) {
        game.click("CloseCard" + std::to_string(k));
        game.advance(0.6);
    }
}

class LongWords : public testing::TestWithParam<GameCase> {};

TEST_P(LongWords, ATwelveLetterWordStaysReadableOnItsPiece) {
    const GameCase& g = GetParam();
    DataFolder data(std::string("long-words-") + g.game);
    auto args = fixedClockArgs(data);
    args.insert(args.end(), {"--size", "1024x768"});
    firstRun(args);
    addWords(args, kWords);
    chooseMyWordsLevel(args);
    if (HasFatalFailure()) return;
    ControlClient game(args);
    ASSERT_TRUE(intoGame(game, g.number, g.ready));
    game.advance(7);  // balloons up, pieces dealt
    if (std::string(g.game) == "Memory") turnCards(game);
    std::vector<Shown> words = wordsShown(game, g.textName);
    // The flash cards show one word at a time: on to a long one.
    for (int i = 0; std::string(g.game) == "FlashCards" && !hasLong(words) && i < 12; ++i) {
        game.click("goRight");
        game.advance(1.5);
        words = wordsShown(game, g.textName);
    }
    ASSERT_TRUE(hasLong(words)) << "no long word shown";
    bool sawShort = false;
    for (const Shown& w : words) {
        SCOPED_TRACE(w.text);
        if (w.text.size() == 12) {
            EXPECT_GE(w.height, g.longHeight);
        } else if (w.text.size() <= 4) {
            EXPECT_NEAR(w.height, g.shortHeight, 0.01f);
            sawShort = true;
        }
        // On its piece, not over its edges.
        EXPECT_GE(w.left, w.pieceLeft);
        EXPECT_LE(w.right, w.pieceRight);
    }
    if (std::string(g.game) != "FlashCards") {
        EXPECT_TRUE(sawShort);
    }
    EXPECT_EQ(game.quit(), 0);
}

std::string nameOf(const testing::TestParamInfo<GameCase>& p) {
    return p.param.game;
}

INSTANTIATE_TEST_SUITE_P(EveryGame, LongWords, testing::ValuesIn(kGames), nameOf);

}  // namespace
