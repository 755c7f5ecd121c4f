// Bingo through the real binary: from the game menu into game 3, one board played to a
// diagonal with a miss on the first call, each called cell found by the text it shows, and
// the messages, clips and their times read from the trace. The player only marks cells that
// keep every other line open, and misses a call that would close one; on this clock the
// first call is the only miss.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <vector>

#include "e2e/ControlClient.h"
#include "e2e/GameRun.h"

using nlohmann::json;
using wp::e2e::ControlClient;
using wp::e2e::DataFolder;
using wp::e2e::firstRun;
using wp::e2e::gameContent;
using wp::e2e::intoGame;
using wp::e2e::kTimeSlack;
using wp::e2e::TraceLog;

namespace {

const std::string kWordPrefix = "audio/dolch/";
const std::string kFind = "audio/questions/find-the-word";
const std::string kBingo = "audio/questions/bingo";
const std::string kInstructions = "audio/questions/bingo-instructions";

using Line = std::array<int, 4>;
const std::vector<Line> kLines = {{0, 1, 2, 3},   {4, 5, 6, 7},  {8, 9, 10, 11}, {12, 13, 14, 15},
                                  {0, 4, 8, 12},  {1, 5, 9, 13}, {2, 6, 10, 14}, {3, 7, 11, 15},
                                  {0, 5, 10, 15}, {3, 6, 9, 12}};
const Line kDiagonal = {0, 5, 10, 15};

bool isCall(const json& e) {
    return e.value("kind", "") == "audio" && e.value("source", "") == "QuestionAudio" &&
           e.value("clip", "").rfind(kWordPrefix, 0) == 0;
}
// Advances until the voice says a word after time t; returns that clip's event.
json nextCall(TraceLog& run, double t) {
    for (int i = 0; i < 100; ++i) {
        run.pull();
        for (const auto& e : run.since(t))
            if (isCall(e)) return e;
        run.game.advance(0.1);
    }
    return json();
}

std::vector<std::string> clipsOf(const json& events, const std::string& source) {
    std::vector<std::string> out;
    for (const auto& e : events)
        if (e.value("kind", "") == "audio" && e.value("source", "") == source)
            out.push_back(e["clip"]);
    return out;
}
// The time of the first event with that clip, message type or log text; -1 if none.
double firstAt(const json& events, const std::string& what) {
    for (const auto& e : events)
        if (e.value("clip", "") == what || e.value("type", "") == what ||
            e.value("text", "") == what)
            return e["t"].get<double>();
    return -1;
}
const json* named(const json& objects, const std::string& name) {
    for (const auto& o : objects)
        if (o["name"] == name) return &o;
    return nullptr;
}
// The number of the cell whose word shows `word`, or -1.
int cellShowing(const json& objects, const std::string& word) {
    for (const auto& o : objects) {
        const std::string path = o.value("path", "");
        if (o["text"].is_string() && o["text"] == word && path.rfind("button", 0) == 0)
            return std::stoi(path.substr(6, path.find('/') - 6));
    }
    return -1;
}
bool onDiagonal(int cell) {
    return std::find(kDiagonal.begin(), kDiagonal.end(), cell) != kDiagonal.end();
}
// Whether the player may mark `cell` and still finish the board on the diagonal: every other
// line keeps a cell off the diagonal unmarked, so no mark ever completes it.
bool keepsTheDiagonalFirst(const std::set<int>& marked, int cell) {
    if (onDiagonal(cell)) return true;
    for (const Line& line : kLines) {
        if (line == kDiagonal) continue;
        bool all = true;
        for (int c : line)
            if (!onDiagonal(c)) all = all && (c == cell || marked.count(c));
        if (all) return false;
    }
    return true;
}

}  // namespace

TEST(BingoE2E, ABoardPlayedToADiagonalWithAMiss) {
    DataFolder data("bingo");
    const std::vector<std::string> args = {"--content", gameContent(), "--data-dir",
                                           data.str(),  "--clock",     "638500000060000000"};
    firstRun(args);
    ControlClient game(args);
    TraceLog run{game};
    ASSERT_TRUE(intoGame(game, 3, "button15"));

    std::set<int> marked;
    int misses = 0, streak = 0, score = 0;
    double lastTouch = game.advance(0), won = -1;
    for (int call = 0; call < 60 && won < 0; ++call) {
        SCOPED_TRACE(call);
        // Strictly after the last touch: the call it answered may have come on that very frame.
        const json heard = nextCall(run, lastTouch + 0.001);
        ASSERT_TRUE(heard.is_object()) << "no call";
        const std::string word = heard["clip"].get<std::string>().substr(kWordPrefix.size());
        const json objects = game.objects();
        const int target = cellShowing(objects, word);
        ASSERT_GE(target, 0) << "no cell shows \"" << word << "\"";
        ASSERT_EQ(marked.count(target), 0u) << "a marked cell was called";
        if (call == 0) {
            // The first board of the visit: the instructions, then the call.
            EXPECT_EQ(clipsOf(run.events, "QuestionAudio"),
                      (std::vector<std::string>{kBingo, kInstructions, kFind, kWordPrefix + word}));
            // The repeat button, moved under the home button, meets the first column with its
            // edge: a tap there says the call again and is no answer.
            const json* repeat = named(objects, "RepeatBtn");
            ASSERT_NE(repeat, nullptr);
            EXPECT_NEAR((*repeat)["y"].get<double>(),
                        (*named(objects, "homeBtn"))["y"].get<double>() - 1.25, 1e-4);
            const double tr = game.advance(0);
            game.tap((*repeat)["x"].get<double>() + 0.55, (*repeat)["y"].get<double>());
            const json again = nextCall(run, tr + 0.001);
            ASSERT_TRUE(again.is_object()) << "the repeat said nothing";
            EXPECT_EQ(again["clip"], kWordPrefix + word);
            EXPECT_EQ(clipsOf(run.since(tr + 0.001), "QuestionAudio"),
                      (std::vector<std::string>{kFind, kWordPrefix + word}));
            EXPECT_TRUE(TraceLog::messageTypes(run.since(tr)).empty());
        }

        const bool miss = call == 0 || !keepsTheDiagonalFirst(marked, target);
        int touched = target;
        if (miss) {
            // An unmarked cell off the diagonal (a marked one takes no touches).
            for (touched = 0; touched < 16; ++touched)
                if (touched != target && !marked.count(touched) && !onDiagonal(touched)) break;
        }
        const json* cell = named(objects, "button" + std::to_string(touched));
        ASSERT_NE(cell, nullptr);
        lastTouch = game.advance(0);
        game.tap((*cell)["x"].get<double>(), (*cell)["y"].get<double>());
        run.pull();
        const json now = run.since(lastTouch);
        if (miss) {
            ++misses;
            streak = 0;
            EXPECT_EQ(TraceLog::messageTypes(now), std::vector<std::string>{"WRONGANSWER"});
            EXPECT_NEAR(firstAt(now, "audio/fx/wrong"), lastTouch, kTimeSlack);
        } else {
            marked.insert(target);
            score += 5 * ++streak;
            EXPECT_EQ(TraceLog::messageTypes(now), std::vector<std::string>{"CORRECTANSWER"});
            EXPECT_NEAR(firstAt(now, "audio/fx/correct"), lastTouch, kTimeSlack);
            const json after = game.objects();
            EXPECT_EQ(cellShowing(after, word), -1) << "the word gives way to the mark";
            EXPECT_NE(named(after, "Correct"), nullptr);
            EXPECT_FALSE((*named(after, "button" + std::to_string(target)))["touchable"]);
            EXPECT_EQ((*named(after, "ScoreText"))["text"], std::to_string(score));
            bool done = true;
            for (int c : kDiagonal) done = done && marked.count(c);
            if (done) won = lastTouch;
        }
        if (won < 0) {
            // The next call 2.5 s after every touch.
            const json next = nextCall(run, lastTouch + 0.01);
            ASSERT_TRUE(next.is_object());
            EXPECT_NEAR(firstAt(run.since(lastTouch + 0.01), kFind), lastTouch + 2.5, kTimeSlack);
        }
    }
    ASSERT_GE(won, 0) << "the diagonal was never finished";
    EXPECT_GE(misses, 1);

    // "bingo" with the call chosen 2.5 s on, the line's marks stay, touches off.
    game.advance(2.6);
    run.pull();
    json objects = game.objects();
    for (int c : kDiagonal) {
        bool markHere = false;
        for (const auto& o : objects)
            markHere = markHere || o.value("path", "") == "button" + std::to_string(c) + "/Correct";
        EXPECT_TRUE(markHere) << c;
    }
    for (int c = 0; c < 16; ++c)
        EXPECT_FALSE((*named(objects, "button" + std::to_string(c)))["touchable"]) << c;

    // Then the high five, the stars and the next board.
    game.advance(6.5);
    run.pull();
    const json end = run.since(won + 0.1);  // after the winning touch
    EXPECT_NEAR(firstAt(end, kBingo), won + 2.5, kTimeSlack);
    EXPECT_EQ(clipsOf(end, "AudioFx"), std::vector<std::string>{kBingo});
    EXPECT_NEAR(firstAt(end, "highFiveDropDown"), won + 4.5, kTimeSlack);
    EXPECT_NEAR(firstAt(end, "audio/win-fx"), won + 4.5, kTimeSlack);
    EXPECT_NEAR(firstAt(end, "HidehideHigh"), won + 8.75, kTimeSlack);
    EXPECT_NEAR(firstAt(end, "Destroy fired"), won + 8.75, kTimeSlack);
    EXPECT_EQ(TraceLog::messageTypes(end),
              (std::vector<std::string>{"highFiveDropDown", "HidehideHigh"}));
    // On the voice, the cheer of the high five, the sticker it gives (the first of a fresh
    // data folder) and the next board's find-the-word prompt: the call chosen when the line
    // was found was never spoken.
    EXPECT_EQ(clipsOf(end, "QuestionAudio"),
              (std::vector<std::string>{"audio/win-fx", "audio/stickers/star-gold", kFind}));
    EXPECT_NEAR(firstAt(end, kFind), won + 8.75, kTimeSlack);
    objects = game.objects();
    EXPECT_NE(named(objects, "button0"), nullptr);
    EXPECT_EQ(named(objects, "Correct"), nullptr);
    EXPECT_EQ(game.quit(), 0);
}
