// Hints after misses in every game with answers, through the real binary: the first miss of
// a question shows nothing, the second puts the hint on the right pieces (and on no other),
// says the word again and posts "HINTSHOWN" with the word; the third posts it again. With
// WORDPETS_E2E_SHOTS set to a folder, a screenshot of each game's hint goes there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "e2e/ControlClient.h"
#include "e2e/GameRun.h"
#include "e2e/PopBalloonPlay.h"
#include "e2e/SpellingWord.h"

using nlohmann::json;
using wp::e2e::ControlClient;
using wp::e2e::TraceLog;

namespace {

// A clip name is this prefix followed by the word, so cutting the prefix off "audio/dolch/cat"
// leaves "cat".
const std::string kWordPrefix = "audio/dolch/";

// Gives the first object with that name, or null when there is none. The pointer points into
// `objects`, so the caller has to keep that snapshot alive while using it; a temporary from
// game.objects() would leave it dangling.
const json* named(const json& objects, const std::string& name) {
    for (const auto& o : objects)
        if (o["name"] == name) return &o;
    return nullptr;
}
// A missing object and one whose text is not a string both come back as "". Callers that compare
// with a word therefore count such a piece as not showing it.
std::string textOf(const json& objects, const std::string& name) {
    const json* o = named(objects, name);
    return o && (*o)["text"].is_string() ? (*o)["text"].get<std::string>() : "";
}
// Words come out in the order of the events, so back() is the one said last. Clips from other
// sources, and question clips outside the word folder, are left out.
std::vector<std::string> spokenWords(const json& events) {
    std::vector<std::string> out;
    for (const auto& e : events) {
        const std::string clip = e.value("clip", "");
        if (e.value("kind", "") == "audio" && e.value("source", "") == "QuestionAudio" &&
            clip.rfind(kWordPrefix, 0) == 0)
            out.push_back(clip.substr(kWordPrefix.size()));
    }
    return out;
}
// One entry for each message rather than a set: comparing the result with a one-word vector also
// proves that the hint was posted exactly once.
std::vector<std::string> hintsShown(const json& events) {
    std::vector<std::string> out;
    for (const auto& e : ControlClient::ofKind(events, "message"))
        if (e["type"] == "HINTSHOWN") out.push_back(e["data"].get<std::string>());
    return out;
}
// The objects that carry a hint.
std::set<std::string> hinted(const json& objects) {
    // Names go into a set, so an object is listed once however many glow components it has, and
    // the result compares directly with what `right` returns.
    std::set<std::string> out;
    for (const auto& o : objects)
        for (const auto& c : o["components"])
            if (c == "HintGlow") out.insert(o["name"].get<std::string>());
    return out;
}
// Keyed by the number after "CardText" (8 characters): "CardText12" becomes key 12. The map is
// ordered by that number, which the memory game's miss relies on when it looks for a later card.
std::map<int, std::string> cardWords(const json& objects) {
    std::map<int, std::string> out;
    for (const auto& o : objects) {
        const std::string name = o["name"];
        if (name.rfind("CardText", 0) == 0) out[std::stoi(name.substr(8))] = o["text"];
    }
    return out;
}

// One row of the table the test walks through. `word` is called once after the question has
// settled, `miss` three times with n counting up, and `right` once, on the snapshot taken after
// the second miss. `miss` returns void because gtest's ASSERT macros need that in the function
// they stand in.
struct Game {
    const char* name;
    int number;
    const char* ready;  // an object of the question, there once it is laid out
    double settle;      // seconds until the question is asked and its pieces take touches
    // The word the question is about (the memory game: the first pair's).
    std::function<std::string(const json& objects, const std::string& spoken)> word;
    // Makes miss number `n` (0, 1, 2) of the question.
    std::function<void(ControlClient&, const std::string& word, int n)> miss;
    // The pieces a hint belongs on.
    std::function<std::set<std::string>(const json& objects, const std::string& word)> right;
};

// The n-th of five pieces "<prefix>i" whose text object "<textPrefix>i" does not show word.
int wrongOfFive(const json& objects, const std::string& textPrefix, const std::string& word,
                int n) {
    // n goes down only on pieces that do not show the word, since && stops before n-- on the
    // others. With the word on piece 1 and n = 1, piece 0 lowers n to 0, piece 1 is passed over
    // and piece 2 is returned. An unchanged layout thus gives a different wrong piece for each
    // miss.
    for (int i = 0; i < 5; ++i)
        if (textOf(objects, textPrefix + std::to_string(i)) != word && n-- == 0) return i;
    return -1;
}
// Returns -1 when no piece shows the word; the name built from it, such as "Balloon-1", then makes
// the comparison with the hinted pieces fail.
int showingOfFive(const json& objects, const std::string& textPrefix, const std::string& word) {
    for (int i = 0; i < 5; ++i)
        if (textOf(objects, textPrefix + std::to_string(i)) == word) return i;
    return -1;
}
std::string spokenWord(const json&, const std::string& spoken) {
    return spoken;
}
// The cell of bingo's board whose word is `word`: its text object sits under "buttonN".
int cellShowing(const json& objects, const std::string& word, bool showing, int n = 0) {
    // The slash in the path test matters: without it "button1" would also match cells 10 to 15. As
    // in wrongOfFive, n is lowered only by cells that fit, so showing = false with n = 2 gives the
    // third cell without the word.
    for (int cell = 0; cell < 16; ++cell) {
        bool shows = false;
        for (const auto& o : objects)
            if (o["text"].is_string() && o["text"] == word &&
                o.value("path", "").rfind("button" + std::to_string(cell) + "/", 0) == 0)
                shows = true;
        if (shows == showing && n-- == 0) return cell;
    }
    return -1;
}

const Game kGames[] = {
    {"pop balloon", 1, "Balloon0", 6.0, spokenWord,
     [](ControlClient& game, const std::string& word, int n) {
         // The balloon is chosen from the same snapshot that is handed to the tap, and each miss
         // takes a new one.
         const json objects = game.objects();
         const int i = wrongOfFive(objects, "BalloonText", word, n);
         ASSERT_GE(i, 0);
         ASSERT_TRUE(wp::e2e::popballoon::tapBalloon(game, objects, i));
     },
     [](const json& objects, const std::string& word) {
         return std::set<std::string>{"Balloon" +
                                      std::to_string(showingOfFive(objects, "BalloonText", word))};
     }},
    {"first words", 2, "button4", 6.0, spokenWord,
     [](ControlClient& game, const std::string& word, int n) {
         const json objects = game.objects();
         const int i = wrongOfFive(objects, "buttonText", word, n);
         ASSERT_GE(i, 0);
         // Both pointers look into the local `objects`, which outlives the drag; the drag runs
         // from the piece's position to that of the mouth.
         const json* piece = named(objects, "button" + std::to_string(i));
         const json* mouth = named(objects, "OpenMouth");
         ASSERT_TRUE(piece && mouth);
         wp::e2e::drag(game, (*piece)["x"], (*piece)["y"], (*mouth)["x"], (*mouth)["y"]);
     },
     [](const json& objects, const std::string& word) {
         return std::set<std::string>{"button" +
                                      std::to_string(showingOfFive(objects, "buttonText", word))};
     }},
    {"bingo", 3, "button15", 6.0, spokenWord,
     [](ControlClient& game, const std::string& word, int n) {
         const int cell = cellShowing(game.objects(), word, false, n);
         ASSERT_GE(cell, 0);
         game.click("button" + std::to_string(cell));
     },
     [](const json& objects, const std::string& word) {
         return std::set<std::string>{"button" + std::to_string(cellShowing(objects, word, true))};
     }},
    {"memory", 4, "CardText9", 4.0,
     [](const json& objects, const std::string&) {
         // The spoken word is ignored: the word is the text of card 0, and at() throws if that
         // card is not there.
         const auto words = cardWords(objects);
         return words.at(0);
     },
     [](ControlClient& game, const std::string&, int n) {
         // Card n and a card with another word: a pair that is no pair.
         const auto words = cardWords(game.objects());
         // Takes the lowest card after n with a different word. With cat, cat, dog and n = 0, card
         // 1 is passed over because it would make a pair, and card 2 is chosen.
         int other = -1;
         for (const auto& [k, w] : words)
             if (k > n && w != words.at(n)) {
                 other = k;
                 break;
             }
         ASSERT_GE(other, 0);
         game.click("CloseCard" + std::to_string(n));
         game.advance(0.6);
         game.click("CloseCard" + std::to_string(other));
         game.advance(3.0);  // both turned back
     },
     [](const json& objects, const std::string& word) {
         // The text object and the card to touch share their number, so a word on CardText0 and
         // CardText3 gives CloseCard0 and CloseCard3.
         std::set<std::string> out;
         for (const auto& [k, w] : cardWords(objects))
             if (w == word) out.insert("CloseCard" + std::to_string(k));
         return out;
     }},
    {"spelling", 5, "SpellingBox0", 5.0,
     [](const json&, const std::string& spoken) { return spoken; },
     [](ControlClient& game, const std::string& word, int) {
         std::vector<wp::e2e::Piece> boxes, letters;
         wp::e2e::readPieces(game, boxes, letters);
         ASSERT_FALSE(boxes.empty());
         // The first letter piece that differs from the word's first letter is enough, so the miss
         // number is not needed. For "see" the s is passed over and an e is dragged to the first
         // box. FAIL is reached only if the loop finds no such piece.
         for (const auto& l : letters)
             if (l.letter != word[0]) {
                 wp::e2e::drag(game, l, boxes[0]);
                 game.advance(0.5);
                 return;
             }
         FAIL() << "every letter of \"" << word << "\" is its first";
     },
     [](const json& objects, const std::string& word) {
         // The first box and a letter piece that fills it.
         std::set<std::string> out;
         std::string firstBox;
         // The first box is the one furthest left by x, not the one with the lowest number; the
         // huge start value lets the first box met replace it.
         double left = 1e9;
         for (const auto& o : objects) {
             const std::string name = o["name"];
             if (name.rfind("SpellingBox", 0) == 0 && o["x"].get<double>() < left) {
                 left = o["x"];
                 firstBox = name;
             }
         }
         out.insert(firstBox);
         for (const auto& o : objects) {
             const std::string name = o["name"];
             const std::string sprite =
                 o["sprite"].is_string() ? o["sprite"].get<std::string>() : "";
             // The last character of the sprite's name is the letter. Every copy of the first
             // letter is collected, so "dad" gives the box and both d pieces.
             if (name.rfind("SpellingLetter", 0) == 0 && !sprite.empty() &&
                 sprite.back() == word[0])
                 out.insert(name);
         }
         return out;
     }},
};

TEST(HintsEndToEnd, TheSecondMissOfAQuestionShowsTheHintOnTheRightPiecesInEveryGame) {
    const char* shots = std::getenv("WORDPETS_E2E_SHOTS");
    for (const Game& g : kGames) {
        SCOPED_TRACE(g.name);
        wp::e2e::GameInPlay play(std::string("hint-") + std::to_string(g.number), g.number,
                                 g.ready);
        ASSERT_TRUE(play.entered);
        ControlClient& game = play.game;
        TraceLog& run = play.run;
        game.advance(g.settle);
        // The pull comes after the settling time, so that the question's word is among the events
        // when the last spoken word is read.
        run.pull();
        const std::vector<std::string> said = spokenWords(run.events);
        const std::string word = g.word(game.objects(), said.empty() ? "" : said.back());
        ASSERT_FALSE(word.empty());

        // Emptied before each miss, so that the checks after it count only what that miss caused.
        run.events = json::array();
        g.miss(game, word, 0);
        // A failed ASSERT inside `miss` leaves only that lambda. Without this check the test would
        // go on as if the miss had been made; the return ends the whole test, not just this game.
        if (::testing::Test::HasFatalFailure()) return;
        game.advance(0.2);
        run.pull();
        EXPECT_TRUE(hintsShown(run.events).empty()) << "no hint after one miss";
        EXPECT_TRUE(hinted(game.objects()).empty());

        run.events = json::array();
        g.miss(game, word, 1);
        if (::testing::Test::HasFatalFailure()) return;
        game.advance(0.3);
        run.pull();
        EXPECT_EQ(hintsShown(run.events), std::vector<std::string>{word});
        // One snapshot serves both the expected and the hinted pieces, so the two are compared at
        // the same moment.
        const json objects = game.objects();
        std::set<std::string> right = g.right(objects, word);
        if (std::string(g.name) == "spelling") {
            // A repeated first letter: the hint is on one of its copies.
            const std::set<std::string> on = hinted(objects);
            // One box and one letter. For "dad" `right` holds three names, so equality would be
            // too strict here; each hinted name only has to be among them.
            EXPECT_EQ(on.size(), 2u);
            for (const std::string& name : on) EXPECT_TRUE(right.count(name)) << name;
        } else {
            EXPECT_EQ(hinted(objects), right);
        }
        if (shots)
            game.screenshot(std::string(shots) + "/hint-" + std::to_string(g.number) + ".png");

        // The third miss straight after: bingo moves on to its next call soon after a miss.
        const json second = run.events;
        run.events = json::array();
        g.miss(game, word, 2);
        if (::testing::Test::HasFatalFailure()) return;
        game.advance(0.3);
        run.pull();
        EXPECT_EQ(hintsShown(run.events), std::vector<std::string>{word}) << "the third miss";
        if (shots)
            game.screenshot(std::string(shots) + "/hint-" + std::to_string(g.number) +
                            "-third.png");
        if (std::string(g.name) != "memory") {
            // Said again once the encouragement of the miss has been heard whole.
            const auto saidAgain = [&](ControlClient&) {
                // Pulls on every step, so the events since the third miss keep growing and the
                // clips checked further down are already in them.
                run.pull();
                const std::vector<std::string> heard = spokenWords(run.events);
                return std::find(heard.begin(), heard.end(), word) != heard.end();
            };
            EXPECT_TRUE(game.advanceUntil(saidAgain, 5.0, wp::e2e::kFrame))
                << "the word said again";
            // -1 stands for not seen yet. If no question clip follows the encouragement,
            // questionFrom stays at -1 and the last comparison fails.
            double encouragementEnds = -1, questionFrom = -1;
            for (const auto& e : ControlClient::ofKind(run.events, "audio")) {
                if (e.value("source", "") != "QuestionAudio") continue;
                const std::string clip = e["clip"];
                // A negative clip starting at 10.0 with a length of 1.2 ends at 11.2; the first
                // other question clip after it in the trace must then start no earlier than 11.2,
                // less the time slack.
                const double t = e["t"].get<double>();
                if (clip.rfind("audio/negative/", 0) == 0)
                    encouragementEnds = t + e["length"].get<double>();
                else if (questionFrom < 0 && encouragementEnds >= 0)
                    questionFrom = t;
            }
            ASSERT_GE(encouragementEnds, 0) << "the miss was told kindly";
            EXPECT_GE(questionFrom, encouragementEnds - wp::e2e::kTimeSlack)
                << "the question said again never cuts the encouragement";
        }
        game.quit();
    }
}

}  // namespace
