// The memory game through the real binary: from the game menu into game 4, one board won with
// two misses (the cards found by the words in `objects`), then one board lost, with the
// messages and their times from the trace.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "e2e/ControlClient.h"
#include "e2e/GameRun.h"
#include "e2e/PopBalloonPlay.h"

using nlohmann::json;
using wp::e2e::ControlClient;
using wp::e2e::DataFolder;
using wp::e2e::firstRun;
using wp::e2e::intoGame;
using wp::e2e::kTimeSlack;

namespace {

// Card number to its word, read from the words laid on the fronts.
std::map<int, std::string> cardWords(ControlClient& game) {
    // Ordered by card number, which makes the order of play the same for the same board.
    std::map<int, std::string> out;
    for (const auto& o : game.objects()) {
        const std::string name = o["name"];
        // "CardText" is eight letters long, so "CardText9" gives card 9.
        if (name.rfind("CardText", 0) == 0) out[std::stoi(name.substr(8))] = o["text"];
    }
    return out;
}

// One board as the test plays it: `words` keeps every card, while `left` shrinks as pairs are
// found.
struct Turns {
    std::map<int, std::string> words;
    std::vector<int> left;  // cards not yet found

    // The other remaining card with the same word, or -1 when there is none.
    int partnerOf(int a) const {
        for (int k : left)
            if (k != a && words.at(k) == words.at(a)) return k;
        return -1;
    }
    // A card that is sure to miss with `a`, or -1 once only the word of `a` remains.
    int otherThan(int a) const {
        for (int k : left)
            if (words.at(k) != words.at(a)) return k;
        return -1;
    }
    void found(int a, int b) {
        std::erase_if(left, [&](int k) { return k == a || k == b; });
    }
};

// Reads the cards listed at this moment, so call it again for each board, once its cards are laid
// out.
Turns newBoard(ControlClient& game) {
    Turns t;
    t.words = cardWords(game);
    for (auto& [k, w] : t.words) t.left.push_back(k);
    return t;
}

void turnCards(ControlClient& game, int a, int b) {
    game.click("CloseCard" + std::to_string(a));
    game.click("CloseCard" + std::to_string(b));
}

std::vector<json> messages(const json& events, const std::string& type) {
    std::vector<json> out;
    for (const auto& e : ControlClient::ofKind(events, "message"))
        if (e["type"] == type) out.push_back(e);
    return out;
}

}  // namespace

TEST(MemoryGameE2E, ABoardWonWithTwoMissesThenABoardLost) {
    DataFolder data("memory");
    const std::vector<std::string> args = wp::e2e::fixedClockArgs(data);
    firstRun(args);
    ControlClient game(args);
    ASSERT_TRUE(intoGame(game, 4, "CardText9"));
    game.advance(1.5);  // the spoken question
    // Reading the trace also empties it; dropping the events so far makes the counts below start
    // at the first turn.
    game.trace();

    Turns board = newBoard(game);
    ASSERT_EQ(board.left.size(), 10u);
    for (int miss = 0; miss < 2; ++miss) {
        // Nothing is found on a miss, so both rounds turn the same two cards; the 3.1 seconds let
        // them close again first.
        const int a = board.left[0];
        turnCards(game, a, board.otherThan(a));
        game.advance(3.1);
    }
    double lastPairAt = 0;
    // Each round removes two cards, so ten cards take five rounds.
    while (!board.left.empty()) {
        const int a = board.left[0], b = board.partnerOf(a);
        ASSERT_GE(b, 0);
        turnCards(game, a, b);
        // Advancing by zero reads the game's clock at the moment the pair is turned; the last
        // round's value is the base for the message times below.
        lastPairAt = game.advance(0);
        board.found(a, b);
        game.advance(1.1);
    }
    // With the 1.1 seconds from the last round this reaches 8.1 seconds after the last pair, past
    // the messages due at 7.
    game.advance(7.0);
    json events = game.trace();
    EXPECT_EQ(messages(events, "WRONGANSWER").size(), 2u);
    EXPECT_EQ(messages(events, "CORRECTANSWER").size(), 5u);
    const auto drop = messages(events, "highFiveDropDown");
    const auto hide = messages(events, "HidehideHigh");
    const auto over = messages(events, "QUESTIONOVER");
    ASSERT_EQ(drop.size(), 1u);
    ASSERT_EQ(hide.size(), 1u);
    ASSERT_EQ(over.size(), 1u);
    EXPECT_NEAR(drop[0]["t"].get<double>() - lastPairAt, 3.0, kTimeSlack);
    EXPECT_NEAR(hide[0]["t"].get<double>() - lastPairAt, 7.0, kTimeSlack);
    EXPECT_NEAR(over[0]["t"].get<double>() - lastPairAt, 7.0, kTimeSlack);
    EXPECT_EQ(game.object("ScoreText")["text"], "75");

    // The next board, lost with five misses.
    ASSERT_TRUE(
        game.advanceUntil([](ControlClient& g) { return g.object("CardText9").is_object(); }, 5.0));
    // The old words no longer hold for the new board.
    board = newBoard(game);
    for (int miss = 0; miss < 5; ++miss) {
        const int a = board.left[0];
        turnCards(game, a, board.otherThan(a));
        game.advance(3.1);
    }
    ASSERT_TRUE(game.object("PlayAgainText").is_object());
    EXPECT_EQ(game.object("GameOverText")["text"], "Game Over");
    // Empties the trace, so the next check sees only the ten seconds of waiting.
    events = game.trace();
    game.advance(10);  // nothing happens until "Play Again"
    EXPECT_TRUE(messages(game.trace(), "QUESTIONOVER").empty());
    game.click("PlayAgainText");
    game.advance(0.5);
    // Covers only the click and the half second after it: the lost board makes way for a new one
    // without the messages that end a won board.
    events = game.trace();
    EXPECT_TRUE(messages(events, "highFiveDropDown").empty());
    EXPECT_TRUE(messages(events, "HidehideHigh").empty());
    EXPECT_TRUE(messages(events, "QUESTIONOVER").empty());
    EXPECT_TRUE(game.object("CloseCard0").is_object());
    EXPECT_FALSE(game.object("PlayAgainText").is_object());
    EXPECT_EQ(game.quit(), 0);
}
