// One whole spelling word through the real binary: from the menu into the game, every letter
// dragged to its box, then the hops, the spoken word, praise, the high five and the next word,
// each at its time.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "app/Messages.h"
#include "e2e/ControlClient.h"
#include "e2e/GameRun.h"
#include "e2e/SpellingWord.h"

using nlohmann::json;
using wp::e2e::ControlClient;
using wp::e2e::DataFolder;
using wp::e2e::firstRun;
using wp::e2e::gameContent;
using wp::e2e::kTimeSlack;
using wp::e2e::Piece;
using wp::e2e::readPieces;
using wp::e2e::wordOf;

namespace {

// The times of the events of a kind that match.
std::vector<double> timesOf(const json& events, const std::string& kind, const std::string& key,
                            const std::string& value) {
    std::vector<double> out;
    for (const json& e : events)
        if (e.value("kind", "") == kind && e.contains(key) && e[key].is_string() &&
            e[key].get<std::string>().rfind(value, 0) == 0)
            out.push_back(e["t"]);
    return out;
}

}  // namespace

TEST(SpellingEndToEnd, AWholeWordDraggedLetterByLetterThenTheHopsTheWordAndTheNextWord) {
    DataFolder data("spelling");
    const std::vector<std::string> args = {"--content", gameContent(), "--data-dir", data.str()};
    firstRun(args);  // the first run goes by the pet choice
    std::vector<std::string> fixed = args;
    fixed.insert(fixed.end(), {"--clock", "638400000000000000"});
    ControlClient game(fixed);
    game.advance(2.0);
    game.click("PlayBtn");
    game.advance(2.0);
    game.click("GameBtn5");
    std::vector<Piece> boxes, letters;
    ASSERT_TRUE(game.advanceUntil(
        [&](ControlClient& g) {
            readPieces(g, boxes, letters);
            return !letters.empty();
        },
        10));
    const std::string word = wordOf(letters);
    const int n = static_cast<int>(word.size());
    ASSERT_GE(n, 3);
    ASSERT_LE(n, 8);
    ASSERT_EQ(boxes.size(), letters.size());
    for (char c : word) ASSERT_TRUE(c >= 'a' && c <= 'z') << word;
    // The question hides the scene's backgrounds; a soft backdrop stays behind the pieces.
    EXPECT_EQ(game.object("Background")["active"], false);
    EXPECT_EQ(game.object("SoftBackdrop")["drawn"], true);

    // The first word of the visit comes with the instructions.
    game.advance(8);
    json events = game.trace();
    const auto spoken = [&](const json& evs) {
        std::vector<std::string> clips;
        for (const json& e : ControlClient::ofKind(evs, "audio"))
            if (e.value("source", "") == "QuestionAudio") clips.push_back(e["clip"]);
        return clips;
    };
    EXPECT_EQ(spoken(events), (std::vector<std::string>{"audio/questions/spelling",
                                                        "audio/questions/spelling-instructions",
                                                        "audio/dolch/" + word}));

    // Box i wants letter i of the word; a repeated letter may take any copy left.
    std::vector<bool> used(letters.size(), false);
    for (int i = 0; i < n; ++i) {
        int k = 0;
        while (used[k] || letters[k].letter != word[i]) ++k;
        used[k] = true;
        if (i == n - 1) game.trace();
        wp::e2e::drag(game, letters[k], boxes[i]);
        const json placed = game.object(letters[k].name);
        EXPECT_NEAR(placed["x"].get<double>(), boxes[i].x, 1e-4) << word << " letter " << i;
        EXPECT_NEAR(placed["y"].get<double>(), 5.65, 1e-4);
        EXPECT_NEAR(placed["z"].get<double>(), -2, 1e-4);
        EXPECT_EQ(placed["touchable"], false) << "a placed letter stays put";
        if (i < n - 1) game.advance(0.25);
    }
    game.advance(n + 12.5);
    events = game.trace();

    // The drop of the last letter, heard as the pop: t0.
    const auto pops = timesOf(events, "audio", "clip", "audio/fx/popbutton");
    ASSERT_EQ(pops.size(), 1u);
    const double t0 = pops[0];
    // The hops, after the letter said when the last piece was picked up.
    std::vector<std::string> letterClips;
    std::vector<double> letterTimes;
    for (const json& e : ControlClient::ofKind(events, "audio")) {
        const std::string clip = e["clip"];
        if (clip.rfind("audio/letters/", 0) == 0 && e["t"].get<double>() > t0) {
            letterClips.push_back(clip);
            letterTimes.push_back(e["t"]);
        }
    }
    ASSERT_EQ(letterClips.size(), static_cast<size_t>(n)) << "one hop and letter each";
    for (int k = 0; k < n; ++k) {
        EXPECT_EQ(letterClips[k], std::string("audio/letters/") + word[k]);
        EXPECT_NEAR(letterTimes[k] - t0, 3 + k, kTimeSlack) << "letter " << k;
    }
    const auto wordTimes = timesOf(events, "audio", "clip", "audio/dolch/" + word);
    ASSERT_GE(wordTimes.size(), 1u);
    EXPECT_NEAR(wordTimes[0] - t0, n + 3, kTimeSlack);
    const auto praise = timesOf(events, "audio", "clip", "audio/positive/positive-");
    ASSERT_EQ(praise.size(), 1u);
    EXPECT_NEAR(praise[0] - t0, n + 5, kTimeSlack);

    struct Expected {
        const wp::msg::Type& type;
        double at;
    };
    for (const Expected& m :
         {Expected{wp::msg::CorrectAnswer, n + 5.0}, Expected{wp::msg::HighFiveDropDown, n + 7.5},
          Expected{wp::msg::HideHighFive, n + 12.0}, Expected{wp::msg::QuestionOver, n + 12.0}}) {
        SCOPED_TRACE(std::string(m.type.name));
        const auto at = timesOf(events, "message", "type", std::string(m.type.name));
        ASSERT_EQ(at.size(), 1u);
        EXPECT_NEAR(at[0] - t0, m.at, kTimeSlack);
    }
    for (const json& e : ControlClient::ofKind(events, "message"))
        EXPECT_NE(e.value("type", ""), wp::msg::WrongAnswer.name) << "no wrong answer here";

    // The next word, set up with the "QUESTIONOVER": spoken without the instructions.
    readPieces(game, boxes, letters);
    const std::string next = wordOf(letters);
    ASSERT_FALSE(letters.empty());
    const auto nextWord = timesOf(events, "audio", "clip", "audio/dolch/" + next);
    ASSERT_FALSE(nextWord.empty());
    EXPECT_NEAR(nextWord.back() - t0, n + 12, kTimeSlack);
    EXPECT_TRUE(timesOf(events, "audio", "clip", "audio/questions/spelling").empty());
    EXPECT_EQ(game.object("ScoreText")["text"], "5");
    EXPECT_EQ(game.quit(), 0);
}
