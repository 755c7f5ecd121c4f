// Playing with keys alone through the real binary: the focus order of the main menu, the
// arrows, Escape and F11, a spelling word carried letter by letter and a run of pop balloon
// questions up to the high five, all through `key`.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Messages.h"
#include "e2e/ControlClient.h"
#include "e2e/GameRun.h"
#include "e2e/KeyPlay.h"
#include "e2e/PopBalloonPlay.h"
#include "e2e/SpellingWord.h"

using nlohmann::json;
using wp::e2e::ControlClient;
using wp::e2e::DataFolder;
using wp::e2e::firstRun;
using wp::e2e::focused;
using wp::e2e::intoGameByKeys;
using wp::e2e::key;
using wp::e2e::Piece;
using wp::e2e::readPieces;
using wp::e2e::tabTo;
using wp::e2e::TraceLog;
using wp::e2e::wordOf;

namespace {

bool logged(const json& events, const std::string& text) {
    for (const json& e : ControlClient::ofKind(events, "log"))
        if (e.value("text", "").find(text) != std::string::npos) return true;
    return false;
}

}  // namespace

TEST(KeysEndToEnd, TabGoesRoundTheMainMenuInReadingOrderAndTheArrowsGoTheirWay) {
    DataFolder data("keys-menu");
    const auto args = wp::e2e::fixedClockArgs(data);
    firstRun(args);
    ControlClient game(args);
    game.advance(2.0);
    EXPECT_TRUE(focused(game).empty()) << "no ring before a key is pressed";

    std::vector<std::string> order;
    for (int i = 0; i < 7; ++i) {
        key(game, "Tab");
        const auto f = focused(game);
        ASSERT_EQ(f.size(), 1u) << "after " << i + 1 << " tabs";
        order.push_back(f[0]);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"GrownUpsBtn", "InfoBtn", "MenuPet", "PlayBtn",
                                               "StickerBtn", "SettingsBtn", "GrownUpsBtn"}));
    // Shift+Tab goes the same way back, round past the first.
    std::vector<std::string> back;
    for (int i = 0; i < 7; ++i) {
        key(game, "Shift+Tab");
        const auto f = focused(game);
        ASSERT_EQ(f.size(), 1u) << "after " << i + 1 << " shift-tabs";
        back.push_back(f[0]);
    }
    EXPECT_EQ(back, (std::vector<std::string>{"SettingsBtn", "StickerBtn", "PlayBtn", "MenuPet",
                                              "InfoBtn", "GrownUpsBtn", "SettingsBtn"}));
    key(game, "Tab");
    EXPECT_EQ(focused(game), std::vector<std::string>{"GrownUpsBtn"});
    key(game, "Right");
    EXPECT_EQ(focused(game), std::vector<std::string>{"InfoBtn"});
    key(game, "Down");
    EXPECT_EQ(focused(game), std::vector<std::string>{"StickerBtn"});
    key(game, "Left");
    EXPECT_EQ(focused(game), std::vector<std::string>{"PlayBtn"});
    key(game, "Up");
    EXPECT_EQ(focused(game).size(), 1u);

    // A finger on the screen puts the ring away.
    game.tap(5.12, 6.0);
    game.advance(0.1);
    EXPECT_TRUE(focused(game).empty());

    for (const char* bad : {"key Banana", "key", "key Shift+", "key Shift+Banana"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(game.send(bad)["ok"], false);
    }
}

TEST(KeysEndToEnd, F11AndEscapeSwitchFullScreenAndEscapeGoesBackAScreen) {
    DataFolder data("keys-escape");
    const auto args = wp::e2e::fixedClockArgs(data);
    firstRun(args);
    ControlClient game(args);
    game.advance(2.0);
    game.trace();
    key(game, "F11");
    EXPECT_TRUE(logged(game.trace(), "Host: full screen"));
    key(game, "Escape");
    EXPECT_TRUE(logged(game.trace(), "Host: in a window"));
    // In a window, Escape on the main menu has nowhere to go: the game stays.
    key(game, "Escape");
    EXPECT_TRUE(logged(game.trace(), "no way back"));

    key(game, "Tab");
    ASSERT_TRUE(tabTo(game, {"PlayBtn"}));
    key(game, "Return");
    game.advance(2.0);
    ASSERT_TRUE(game.object("GameBtn1").is_object());
    key(game, "Escape");
    game.advance(3.0);
    EXPECT_TRUE(game.object("PlayBtn").is_object()) << "back on the main menu";
    EXPECT_FALSE(game.object("GameBtn1").is_object());
}

TEST(KeysEndToEnd, ASpellingWordCarriedLetterByLetterWithKeysEndsInTheHighFive) {
    DataFolder data("keys-spelling");
    const auto args = wp::e2e::fixedClockArgs(data);
    firstRun(args);
    ControlClient game(args);
    TraceLog run{game};
    ASSERT_TRUE(intoGameByKeys(game, 5, "SpellingLetter0"));
    std::vector<Piece> boxes, letters;
    ASSERT_TRUE(game.advanceUntil(
        [&](ControlClient& g) {
            readPieces(g, boxes, letters);
            return !letters.empty() && boxes.size() == letters.size();
        },
        10));
    const std::string word = wordOf(letters);
    std::vector<bool> used(letters.size(), false);
    for (size_t i = 0; i < word.size(); ++i) {
        SCOPED_TRACE(word + " letter " + std::to_string(i));
        std::vector<std::string> copies;
        for (size_t k = 0; k < letters.size(); ++k)
            if (!used[k] && letters[k].letter == word[i]) copies.push_back(letters[k].name);
        ASSERT_TRUE(tabTo(game, copies));
        const std::string piece = focused(game)[0];
        for (size_t k = 0; k < letters.size(); ++k)
            if (letters[k].name == piece) used[k] = true;
        key(game, "Return");  // picks it up: the focus goes to the first empty box
        game.advance(0.1);
        EXPECT_EQ(focused(game), std::vector<std::string>{boxes[i].name});
        key(game, "Return");  // lets it go there
        game.advance(0.3);
        const json placed = game.object(piece);
        EXPECT_NEAR(placed["x"].get<double>(), boxes[i].x, 1e-4);
        EXPECT_EQ(placed["touchable"], false) << "a placed letter stays put";
    }
    game.advance(word.size() + 8.0);
    run.pull();
    EXPECT_NE(TraceLog::firstMessage(run.events, wp::msg::CorrectAnswer.name), nullptr);
    EXPECT_NE(TraceLog::firstMessage(run.events, wp::msg::HighFiveDropDown.name), nullptr);
}

TEST(KeysEndToEnd, EscapePutsACarriedLetterBackWhereItWasPickedUp) {
    DataFolder data("keys-carry-back");
    const auto args = wp::e2e::fixedClockArgs(data);
    firstRun(args);
    ControlClient game(args);
    ASSERT_TRUE(intoGameByKeys(game, 5, "SpellingLetter0"));
    game.advance(1.0);
    ASSERT_TRUE(tabTo(game, {"SpellingLetter0"}));
    const json before = game.object("SpellingLetter0");
    key(game, "Return");
    game.advance(0.2);
    EXPECT_NE(game.object("SpellingLetter0")["y"], before["y"]) << "it hovers over a box";
    key(game, "Escape");
    game.advance(1.0);
    const json after = game.object("SpellingLetter0");
    EXPECT_NEAR(after["x"].get<double>(), before["x"].get<double>(), 1e-3);
    EXPECT_NEAR(after["y"].get<double>(), before["y"].get<double>(), 1e-3);
    EXPECT_EQ(after["touchable"], true);
    EXPECT_TRUE(game.object("homeBtn").is_object()) << "Escape put the letter back, not the game";
}

TEST(KeysEndToEnd, SixPopBalloonQuestionsAnsweredWithKeysEndInTheHighFive) {
    using namespace wp::e2e::popballoon;
    DataFolder data("keys-popballoon");
    const auto args = wp::e2e::fixedClockArgs(data);
    firstRun(args);
    ControlClient game(args);
    TraceLog run{game};
    ASSERT_TRUE(intoGameByKeys(game, 1, "Balloon0"));
    for (int answer = 0; answer < 6; ++answer) {
        SCOPED_TRACE(answer);
        ASSERT_TRUE(game.advanceUntil(balloonsUp, 10.0));
        run.pull();
        const int right = balloonShowing(game.objects(), spokenWord(run.events));
        ASSERT_GE(right, 0);
        ASSERT_TRUE(tabTo(game, {"Balloon" + std::to_string(right)}));
        const size_t seen = run.events.size();
        key(game, "Return");
        game.advance(0.5);
        run.pull();
        const json later(run.events.begin() + long(seen), run.events.end());
        ASSERT_NE(TraceLog::firstMessage(later, wp::msg::CorrectAnswer.name), nullptr);
        // The next question comes at 3 s; after the sixth, the high five drops at 3 s.
        game.advance(answer < 5 ? 2.6 : 3.5);
    }
    run.pull();
    EXPECT_NE(TraceLog::firstMessage(run.events, wp::msg::HighFiveDropDown.name), nullptr);
}

namespace {

double xOf(ControlClient& game, const std::string& name) {
    return game.object(name)["x"].get<double>();
}

}  // namespace

TEST(KeysEndToEnd, TheGateTakesNumberKeysAndStillAsksThenScanningAndCalmModeAreSwitchedOn) {
    DataFolder data("keys-scanning");
    const auto args = wp::e2e::fixedClockArgs(data);
    firstRun(args);
    ControlClient game(args);
    game.advance(2.0);
    // Calm mode off: the menu's backdrop drifts.
    const double drifting = xOf(game, "Bg1");
    game.advance(1.0);
    EXPECT_NE(xOf(game, "Bg1"), drifting);

    // Keys alone do not open the grown-ups' area: Enter on the gate's keys answers nothing.
    ASSERT_TRUE(tabTo(game, {"GrownUpsBtn"}));
    key(game, "Return");
    game.advance(0.5);
    ASSERT_TRUE(tabTo(game, {"PadKeyOK"}));
    key(game, "Return");
    game.advance(2.0);
    EXPECT_FALSE(game.object("PlayPanel").is_object());

    // The number keys type on the gate's pad; the gate still wants its year.
    ASSERT_TRUE(tabTo(game, {"GrownUpsBtn"}));
    key(game, "Return");
    game.advance(0.5);
    for (const char* k : {"1", "9", "8", "4"}) key(game, k);
    EXPECT_EQ(game.object("YearInput")["text"], "1984");
    ASSERT_TRUE(tabTo(game, {"PadKeyOK"}));
    key(game, "Return");
    ASSERT_TRUE(
        game.advanceUntil([](ControlClient& g) { return g.object("PlayTab").is_object(); }, 10.0));
    ASSERT_TRUE(tabTo(game, {"PlayTab"}));
    key(game, "Return");
    game.advance(0.5);
    for (const char* toggle : {"ScanToggle", "CalmToggle"}) {
        ASSERT_TRUE(tabTo(game, {toggle}));
        key(game, "Return");
        game.advance(0.2);
    }
    EXPECT_EQ(game.object("ScanSpeedText")["text"], "1.5 s");
    // Scanning waits while the area is open: Tab still moves the focus by one.
    ASSERT_TRUE(tabTo(game, {"HomeBtn"}));
    key(game, "Return");
    ASSERT_TRUE(
        game.advanceUntil([](ControlClient& g) { return g.object("PlayBtn").is_object(); }, 10.0));
    game.advance(1.0);

    // Calm: the backdrop stands still.
    const double still = xOf(game, "Bg1");
    game.advance(1.0);
    EXPECT_EQ(xOf(game, "Bg1"), still);

    // Scanning: the focus steps on by itself every 1.5 s; one key touches where it is.
    auto at = focused(game);
    ASSERT_EQ(at.size(), 1u);
    // In step with the scan first: the moment it moves.
    for (int i = 0; i < 20 && focused(game) == at; ++i) game.advance(0.1);
    at = focused(game);
    for (int step = 0; step < 3; ++step) {
        game.advance(1.4);
        EXPECT_EQ(focused(game), at) << "not yet";
        game.advance(0.1);
        const auto next = focused(game);
        ASSERT_EQ(next.size(), 1u);
        EXPECT_NE(next, at) << "step " << step;
        at = next;
    }
    for (int i = 0; i < 12 && focused(game) != std::vector<std::string>{"PlayBtn"}; ++i)
        game.advance(1.5);
    ASSERT_EQ(focused(game), std::vector<std::string>{"PlayBtn"});
    key(game, "a");  // any key is the switch
    game.advance(2.0);
    EXPECT_TRUE(game.object("GameBtn1").is_object()) << "the games menu";
}

TEST(KeysEndToEnd, TheArrowKeysMoveAFocusedSliderInHalfSecondsAndTabLeavesIt) {
    DataFolder data("keys-slider");
    const auto args = wp::e2e::fixedClockArgs(data);
    firstRun(args);
    ControlClient game(args);
    ASSERT_TRUE(wp::e2e::intoPlayTabByKeys(game));
    ASSERT_TRUE(tabTo(game, {"ScanSpeed"}));
    EXPECT_EQ(game.object("ScanSpeedText")["text"], "1.5 s");
    const struct {
        const char* key;
        const char* shown;
    } presses[] = {{"Right", "2.0 s"}, {"Up", "2.5 s"},   {"Down", "2.0 s"}, {"Left", "1.5 s"},
                   {"Left", "1.0 s"},  {"Left", "1.0 s"}, {"Down", "1.0 s"}};
    for (const auto& p : presses) {
        SCOPED_TRACE(p.key);
        key(game, p.key);
        game.advance(0.1);
        EXPECT_EQ(game.object("ScanSpeedText")["text"], p.shown);
        EXPECT_EQ(focused(game), std::vector<std::string>{"ScanSpeed"}) << "the focus stays";
    }
    for (int i = 0; i < 8; ++i) key(game, "Right");
    EXPECT_EQ(game.object("ScanSpeedText")["text"], "4.0 s");
    key(game, "Tab");
    EXPECT_NE(focused(game), std::vector<std::string>{"ScanSpeed"});
    // The pace is kept: the area shows it again when it is opened next time.
    ASSERT_TRUE(wp::e2e::homeByKeys(game));
    ASSERT_TRUE(wp::e2e::intoPlayTabByKeys(game));
    EXPECT_EQ(game.object("ScanSpeedText")["text"], "4.0 s");
}

namespace {

std::string cardCount(ControlClient& game) {
    return game.object("CardCount")["text"].get<std::string>();
}

}  // namespace

// A child who browses the flash cards by pressing Enter over and over: at the last card the
// right arrow hides while the card is still sliding in, and the focus goes to that card, not
// to the left arrow, so the next presses say the card's word and never go back a card.
TEST(KeysEndToEnd, EnterOverAndOverAtTheLastFlashCardStaysOnTheLastCard) {
    DataFolder data("keys-flash-cards");
    const auto args = wp::e2e::fixedClockArgs(data);
    firstRun(args);
    ControlClient game(args);
    TraceLog run{game};
    ASSERT_TRUE(intoGameByKeys(game, 6, "goRight"));
    ASSERT_TRUE(tabTo(game, {"goRight"}));
    const std::string first = cardCount(game);
    const std::string deck = first.substr(first.find(" of ") + 4);
    const std::string end = deck + " of " + deck;
    for (int card = 1; cardCount(game) != end; ++card) {
        ASSERT_LT(card, 200);
        ASSERT_EQ(focused(game), std::vector<std::string>{"goRight"}) << "card " << card;
        key(game, "Return");
        game.advance(1.6);  // the cards slide for 1.5 s
    }
    const std::string lastCard = "button" + std::to_string(std::stoi(deck) - 1);
    EXPECT_EQ(focused(game), std::vector<std::string>{lastCard});
    const std::string word =
        game.object("CardText" + std::to_string(std::stoi(deck) - 1)).value("text", "");
    ASSERT_FALSE(word.empty());
    for (int press = 0; press < 3; ++press) {
        SCOPED_TRACE("press " + std::to_string(press));
        run.pull();
        run.events = json::array();
        key(game, "Return");
        game.advance(1.6);
        EXPECT_EQ(cardCount(game), end) << "never back a card";
        EXPECT_EQ(focused(game), std::vector<std::string>{lastCard});
        run.pull();
        bool saidWord = false;
        for (const json& e : ControlClient::ofKind(run.events, "audio"))
            saidWord = saidWord || e.value("clip", "") == "audio/dolch/" + word;
        EXPECT_TRUE(saidWord) << "the card says its word";
    }
}
