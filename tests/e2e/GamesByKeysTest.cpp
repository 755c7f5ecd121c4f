// Every game played through the real binary without a finger, to its high five: once with
// the keyboard (Tab to a thing, Enter) and once with one switch (scanning on, any key when
// the ring is on the thing), into the game from the main menu the same way. Drag games are
// played by carrying: the first touch picks a piece up, the second lets it go on the place
// the focus is on. Flash cards has no high five; it is browsed to its last card.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/Messages.h"
#include "e2e/ControlClient.h"
#include "e2e/FamilyWords.h"
#include "e2e/GameRun.h"
#include "e2e/KeyPlay.h"
#include "e2e/PopBalloonPlay.h"
#include "e2e/SpellingWord.h"

using nlohmann::json;
using namespace wp::e2e;

namespace {

bool highFive(TraceLog& run) {
    run.pull();
    return TraceLog::firstMessage(run.events, wp::msg::HighFiveDropDown.name) != nullptr;
}

// The piece ("buttonN") whose word, on a child of it, is `word`; "" if none shows it.
std::string pieceShowing(ControlClient& game, const std::string& word) {
    for (const json& o : game.objects()) {
        const std::string path = o.value("path", "");
        if (path.rfind("button", 0) == 0 && path.find('/') != std::string::npos &&
            o["text"].is_string() && o["text"] == word)
            return path.substr(0, path.find('/'));
    }
    return "";
}

// Advances until the voice says a word that a piece on the screen shows, in events after
// the first `after`; "" if none came within 10 s or the high five dropped first. (A word
// said again just before the answer may still come after it, with its piece gone.)
std::string nextWord(TraceLog& run, size_t after) {
    std::string word;
    run.game.advanceUntil(
        [&](ControlClient& game) {
            run.pull();
            const json later(run.events.begin() + long(std::min(after, run.events.size())),
                             run.events.end());
            word = popballoon::spokenWord(later);
            if (!word.empty() && pieceShowing(game, word).empty()) word.clear();
            return !word.empty() || highFive(run);
        },
        10);
    return word;
}

// Each game played from its first question until the high five drops; false (with the
// failure recorded) when something could not be touched.

bool playPopBalloon(TraceLog& run, Hand& hand) {
    ControlClient& game = run.game;
    for (int answer = 0; answer < 6; ++answer) {
        SCOPED_TRACE("balloon question " + std::to_string(answer));
        if (!game.advanceUntil(popballoon::balloonsUp, 10.0)) return false;
        run.pull();
        const int right =
            popballoon::balloonShowing(game.objects(), popballoon::spokenWord(run.events));
        EXPECT_GE(right, 0);
        if (hand.touch(game, {"Balloon" + std::to_string(right)}).empty()) return false;
        game.advance(answer < 5 ? 3.1 : 3.5);  // the next question at 3 s, the high five too
    }
    return highFive(run);
}

bool playSpelling(TraceLog& run, Hand& hand) {
    ControlClient& game = run.game;
    std::vector<Piece> boxes, letters;
    if (!game.advanceUntil(
            [&](ControlClient& g) {
                readPieces(g, boxes, letters);
                return !letters.empty() && boxes.size() == letters.size();
            },
            10))
        return false;
    const std::string word = wordOf(letters);
    std::vector<std::string> left;
    for (const Piece& l : letters) left.push_back(l.name);
    for (size_t i = 0; i < word.size(); ++i) {
        SCOPED_TRACE(word + " letter " + std::to_string(i));
        std::vector<std::string> copies;
        for (const Piece& l : letters)
            if (l.letter == word[i] && std::find(left.begin(), left.end(), l.name) != left.end())
                copies.push_back(l.name);
        const std::string picked = hand.touch(game, copies);
        if (picked.empty()) return false;
        std::erase(left, picked);
        if (i == 0) {
            // While it is carried the focus goes round the empty boxes, left to right.
            std::vector<std::string> seen, expected;
            for (const Piece& box : boxes) {
                const auto f = focused(game);
                seen.push_back(f.empty() ? "" : f[0]);
                expected.push_back(box.name);
                hand.step(game);
            }
            EXPECT_EQ(seen, expected);
        }
        game.advance(0.1);
        if (hand.touch(game, {boxes[i].name}).empty()) return false;
        game.advance(0.3);
    }
    game.advance(word.size() + 8.0);
    return highFive(run);
}

bool playFirstWords(TraceLog& run, Hand& hand) {
    ControlClient& game = run.game;
    size_t asked = 0;
    for (int eaten = 0; eaten < 5; ++eaten) {
        SCOPED_TRACE("first word " + std::to_string(eaten));
        const std::string word = nextWord(run, asked);
        const std::string piece = pieceShowing(game, word);
        EXPECT_NE(piece, "") << word;
        if (hand.touch(game, {piece}).empty()) return false;
        game.advance(0.1);
        if (hand.touch(game, {"OpenMouth"}).empty()) return false;
        game.advance(0.1);
        run.pull();
        asked = run.events.size();
        game.advance(eaten < 4 ? 2.5 : 3.0);  // the next question at 3 s, the high five at 2
    }
    return highFive(run);
}

bool playBingo(TraceLog& run, Hand& hand) {
    ControlClient& game = run.game;
    size_t heard = 0;
    // Every call answered: a line is full after at most 13 of the 16 cells.
    for (int call = 0; call < 16 && !highFive(run); ++call) {
        SCOPED_TRACE("bingo call " + std::to_string(call));
        const std::string word = nextWord(run, heard);
        if (word.empty()) break;
        const std::string cell = pieceShowing(game, word);
        EXPECT_NE(cell, "") << word;
        if (hand.touch(game, {cell}).empty()) return false;
        game.advance(0.1);
        run.pull();
        heard = run.events.size();
    }
    return highFive(run);
}

bool playMemory(TraceLog& run, Hand& hand) {
    ControlClient& game = run.game;
    game.advance(1.5);  // the spoken question
    std::map<int, std::string> words;
    for (const json& o : game.objects()) {
        const std::string name = o["name"];
        if (name.rfind("CardText", 0) == 0) words[std::stoi(name.substr(8))] = o["text"];
    }
    EXPECT_EQ(words.size(), 10u);
    while (!words.empty()) {
        const auto a = words.begin();
        auto b = std::next(a);
        while (b != words.end() && b->second != a->second) ++b;
        if (b == words.end()) return false;
        SCOPED_TRACE("memory pair " + a->second);
        for (int card : {a->first, b->first}) {
            if (hand.touch(game, {"CloseCard" + std::to_string(card)}).empty()) return false;
            game.advance(0.1);
        }
        words.erase(b);
        words.erase(a);
        game.advance(1.1);  // touches wait a second after a pair
    }
    game.advance(3.5);
    return highFive(run);
}

// Browsed card by card with the right arrow to the deck's last card, where the arrow is gone
// from the focus; the card there speaks its word.
bool playFlashCards(TraceLog& run, Hand& hand) {
    ControlClient& game = run.game;
    const auto count = [&] { return game.object("CardCount")["text"].get<std::string>(); };
    const std::string first = count();
    const std::string deck = first.substr(first.find(" of ") + 4);
    EXPECT_EQ(first, "1 of " + deck);
    for (int card = 1; count() != deck + " of " + deck; ++card) {
        SCOPED_TRACE("flash card " + std::to_string(card));
        if (card > 200 || hand.touch(game, {"goRight"}).empty()) return false;
        game.advance(1.6);
        EXPECT_EQ(count(), std::to_string(card + 1) + " of " + deck);
    }
    for (int i = 0; i < 8; ++i) {
        EXPECT_NE(focused(game), std::vector<std::string>{"goRight"}) << "a hidden arrow";
        hand.step(game);
    }
    run.pull();
    const size_t before = run.events.size();
    const std::string last = "button" + std::to_string(std::stoi(deck) - 1);
    if (hand.touch(game, {last}).empty()) return false;
    game.advance(0.5);
    return !nextWord(run, before).empty();
}

struct GameCase {
    const char* name;
    int number;
    const char* ready;  // an object that shows the game has started
    std::function<bool(TraceLog&, Hand&)> play;
};

const std::map<std::string, GameCase> kGames = {
    {"PopBalloon", {"PopBalloon", 1, "Balloon0", playPopBalloon}},
    {"FirstWords", {"FirstWords", 2, "button4", playFirstWords}},
    {"Bingo", {"Bingo", 3, "button15", playBingo}},
    {"Memory", {"Memory", 4, "CardText9", playMemory}},
    {"Spelling", {"Spelling", 5, "SpellingLetter0", playSpelling}},
    {"FlashCards", {"FlashCards", 6, "goRight", playFlashCards}},
};

// The scan at its fastest, one step a second, set on the grown-ups' Play tab by keys.
constexpr double kScanStep = 1.0;

void switchScanningOn(ControlClient& game) {
    ASSERT_TRUE(intoPlayTabByKeys(game));
    ASSERT_TRUE(tabTo(game, {"ScanToggle"}));
    key(game, "Return");
    ASSERT_TRUE(tabTo(game, {"ScanSpeed"}));
    key(game, "Left");
    ASSERT_EQ(game.object("ScanSpeedText")["text"], "1.0 s");
    ASSERT_TRUE(homeByKeys(game));
}

struct Play {
    std::string game;
    bool scanning;
    std::vector<std::string> ownWords = {};  // played at the "My words" level when any
};

void PrintTo(const Play& p, std::ostream* os) {
    *os << p.game << (p.scanning ? " with one switch" : " with keys");
    if (!p.ownWords.empty()) *os << " on " << p.ownWords.size() << " of the family's words";
}

class WholeGame : public testing::TestWithParam<Play> {};

std::string nameOf(const testing::TestParamInfo<Play>& p) {
    if (p.param.ownWords.empty()) return p.param.game;
    return p.param.game + "On" + std::to_string(p.param.ownWords.size()) + "OwnWords";
}

TEST_P(WholeGame, PlayedToTheEndWithoutAFinger) {
    const GameCase& g = kGames.at(GetParam().game);
    DataFolder data(std::string("by-keys-") + g.name);
    const auto args = fixedClockArgs(data);
    firstRun(args);
    if (!GetParam().ownWords.empty()) {
        addWords(args, GetParam().ownWords);
        chooseMyWordsLevel(args);
        if (HasFatalFailure()) return;
    }
    ControlClient game(args);
    TraceLog run{game};
    std::unique_ptr<Hand> hand;
    if (GetParam().scanning) {
        switchScanningOn(game);
        if (HasFatalFailure()) return;
        hand = std::make_unique<SwitchHand>(kScanStep);
    } else {
        hand = std::make_unique<KeyboardHand>();
        game.advance(2.0);
    }
    ASSERT_NE(hand->touch(game, {"PlayBtn"}), "");
    game.advance(2.0);
    ASSERT_NE(hand->touch(game, {"GameBtn" + std::to_string(g.number)}), "");
    ASSERT_TRUE(
        game.advanceUntil([&](ControlClient& c) { return c.object(g.ready).is_object(); }, 10.0));
    EXPECT_TRUE(g.play(run, *hand));
    if (!GetParam().ownWords.empty()) {
        // The family's words were said; the device's voice said no other word.
        run.pull();
        const auto& own = GetParam().ownWords;
        int ownSaid = 0;
        for (const json& e : ControlClient::ofKind(run.events, "audio")) {
            const std::string clip = e.value("clip", "");
            if (clip.starts_with("audio/dolch/") && std::ranges::count(own, clip.substr(12)))
                ++ownSaid;
            if (e.contains("spoken")) {
                EXPECT_TRUE(std::ranges::count(own, e["spoken"].get<std::string>())) << clip;
            }
        }
        EXPECT_GT(ownSaid, 0);
    }
    EXPECT_EQ(game.quit(), 0);
}

INSTANTIATE_TEST_SUITE_P(Keys, WholeGame,
                         testing::Values(Play{"FirstWords", false}, Play{"Bingo", false},
                                         Play{"Memory", false}, Play{"FlashCards", false}),
                         nameOf);

INSTANTIATE_TEST_SUITE_P(OneSwitch, WholeGame,
                         testing::Values(Play{"Spelling", true}, Play{"PopBalloon", true},
                                         Play{"FirstWords", true}, Play{"Bingo", true},
                                         Play{"Memory", true}, Play{"FlashCards", true}),
                         nameOf);

// The family's own words as the level: fewer words than a game shows (three, which every
// game fills up from level 1) and a long list with a twelve-letter word among them.
const std::vector<std::string> kThreeWords = {"mia", "sam", "grandma"};
const std::vector<std::string> kTwelveWords = {"mia",    "sam",  "grandma",      "zoltan",
                                               "pippa",  "kiwi", "grandparents", "teddy",
                                               "school", "bo",   "nana",         "oscar"};

std::vector<Play> ownWordPlays() {
    std::vector<Play> out;
    for (const auto* words : {&kThreeWords, &kTwelveWords})
        for (const char* g :
             {"PopBalloon", "FirstWords", "Bingo", "Memory", "Spelling", "FlashCards"})
            out.push_back(Play{g, false, *words});
    return out;
}

INSTANTIATE_TEST_SUITE_P(MyWords, WholeGame, testing::ValuesIn(ownWordPlays()), nameOf);

}  // namespace
