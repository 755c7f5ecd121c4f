// Pop balloon through the real binary: from the game menu into game 1, a wrong balloon, then
// a run of six right balloons found by their spoken word, with the biscuits, the messages and
// their times.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "app/Messages.h"
#include "e2e/ControlClient.h"
#include "e2e/GameRun.h"
#include "e2e/PopBalloonPlay.h"

using nlohmann::json;
using wp::e2e::ControlClient;
using wp::e2e::DataFolder;
using wp::e2e::firstRun;
using wp::e2e::gameContent;
using wp::e2e::intoGame;
using wp::e2e::kTimeSlack;
using wp::e2e::TraceLog;
using namespace wp::e2e::popballoon;

namespace {

// The clip that marks the start of a question; its time is measured against the moment of the
// right tap.
const std::string kPrompt = "audio/questions/pop-balloon-with-the-word";

}  // namespace

TEST(PopBalloonE2E, ARunOfSixRightBalloonsFillsTheBiscuitsAndEndsInTheHighFive) {
    DataFolder data("popballoon");
    const std::vector<std::string> args = wp::e2e::fixedClockArgs(data);
    // The first launch on a data folder goes by the pet choice, so that run happens before the one
    // under test, with the same arguments and so the same folder.
    firstRun(args);
    ControlClient game(args);
    TraceLog run{game};
    ASSERT_TRUE(intoPopBalloon(game));
    run.pull();
    // The first question of the visit speaks its full prompt.
    ASSERT_NE(TraceLog::firstClip(run.events, "audio/questions/pop-balloon"), nullptr);

    // Words answered right so far, in order: found[j] is what biscuit j must show.
    std::vector<std::string> found;
    for (int answer = 0; answer < 6; ++answer) {
        SCOPED_TRACE(answer);
        // Taps aim at coordinates read from a snapshot, so the balloons must have stopped first;
        // one still rising would have left the spot.
        ASSERT_TRUE(game.advanceUntil(balloonsUp, 10.0));
        run.pull();
        // The last matching clip wins, so words spoken for earlier questions do not get in the
        // way.
        const std::string word = spokenWord(run.events);
        json objects = game.objects();
        const int right = balloonShowing(objects, word);
        ASSERT_GE(right, 0) << "no balloon shows \"" << word << "\"";
        ASSERT_LE(right, 4);
        // Checked before the tap: with two words found, biscuits 0 and 1 show them and 2 to 5 are
        // empty.
        for (int j = 0; j < 6; ++j)
            EXPECT_EQ(textOf(objects, "BiscuitText" + std::to_string(j)),
                      j < static_cast<int>(found.size()) ? found[j] : "");

        if (answer == 0) {
            // A wrong balloon first: it drops away and the question goes on.
            const int wrong = right == 0 ? 1 : 0;
            // Advancing by 0 moves no time and gives the present moment, the mark from which later
            // events are picked out.
            const double tw = game.advance(0);
            ASSERT_TRUE(tapBalloon(game, objects, wrong));
            game.advance(1.1);
            run.pull();
            // No QuestionOver comes with the wrong answer, so the question stays open and the
            // index in `right` still holds.
            EXPECT_EQ(TraceLog::messageTypes(run.since(tw)),
                      std::vector<std::string>{std::string(wp::msg::WrongAnswer.name)});
            // The earlier snapshot still has the balloon at its resting height, so a new one is
            // needed to see the drop.
            objects = game.objects();
            EXPECT_NEAR(
                (*objectNamed(objects, "Balloon" + std::to_string(wrong)))["y"].get<double>(), -2.3,
                1e-3);
            EXPECT_EQ(textOf(game.objects(), "ScoreText"), "0");
        }

        // Zero point of every time checked in the rest of this pass.
        const double t0 = game.advance(0);
        ASSERT_TRUE(tapBalloon(game, objects, right));
        found.push_back(word);
        run.pull();
        // No time is advanced between the tap and this check: both messages must come with the tap
        // itself, in this order.
        EXPECT_EQ(TraceLog::messageTypes(run.since(t0)),
                  (std::vector<std::string>{std::string(wp::msg::CorrectAnswer.name),
                                            std::string(wp::msg::QuestionOver.name)}));
        objects = game.objects();
        EXPECT_EQ(textOf(objects, "BiscuitText" + std::to_string(answer)), word);
        // Each right answer in the run is worth 5 more than the one before: 5, then 5 + 10 = 15,
        // then 30, up to 105 after the sixth.
        EXPECT_EQ(textOf(objects, "ScoreText"),
                  std::to_string(5 * (answer + 1) * (answer + 2) / 2));

        // Stops 0.1 s past the next question, which comes at 3 s, or at 7.5 s after the sixth
        // answer.
        game.advance(answer < 5 ? 3.1 : 7.6);
        run.pull();
        const json after = run.since(t0);
        const json* pop = TraceLog::firstClip(after, "audio/fx/popbutton");
        ASSERT_NE(pop, nullptr);
        EXPECT_NEAR((*pop)["t"].get<double>(), t0 + 0.5, kTimeSlack);
        const json* next = TraceLog::firstClip(after, kPrompt);
        ASSERT_NE(next, nullptr) << "the next question";
        if (answer < 5) {
            EXPECT_NEAR((*next)["t"].get<double>(), t0 + 3, kTimeSlack);
            // Still just the two messages of the tap: no high five before the sixth answer.
            EXPECT_EQ(TraceLog::messageTypes(after).size(), 2u);
            continue;
        }
        // The sixth: the high five drops at 3 s and leaves at 7.5 s with the next question.
        const json* drop = TraceLog::firstMessage(after, wp::msg::HighFiveDropDown.name);
        const json* hide = TraceLog::firstMessage(after, wp::msg::HideHighFive.name);
        ASSERT_NE(drop, nullptr);
        ASSERT_NE(hide, nullptr);
        EXPECT_NEAR((*drop)["t"].get<double>(), t0 + 3, kTimeSlack);
        EXPECT_NEAR((*hide)["t"].get<double>(), t0 + 7.5, kTimeSlack);
        // The high five holds the next question back from 3 s to 7.5 s.
        EXPECT_NEAR((*next)["t"].get<double>(), t0 + 7.5, kTimeSlack);
        EXPECT_NE(TraceLog::firstClip(after, "audio/win-fx"), nullptr) << "the cheer";
        EXPECT_EQ(TraceLog::messageTypes(after),
                  (std::vector<std::string>{std::string(wp::msg::CorrectAnswer.name),
                                            std::string(wp::msg::QuestionOver.name),
                                            std::string(wp::msg::HighFiveDropDown.name),
                                            std::string(wp::msg::HideHighFive.name)}));
        objects = game.objects();
        // The row is empty again for a new run of six.
        for (int j = 0; j < 6; ++j)
            EXPECT_EQ(textOf(objects, "BiscuitText" + std::to_string(j)), "") << j;
    }
    EXPECT_EQ(game.quit(), 0);
}

// The repeat button stands clear of every balloon, at its place and all along its rise (a
// balloon's picture is 1.6 x 2.4 units, the button's box 1.4 units square), and a tap on it
// says the word again.
TEST(PopBalloonE2E, TheRepeatButtonStandsClearOfEveryBalloonAndTakesItsTap) {
    DataFolder data("popballoon-repeat");
    const std::vector<std::string> args = {"--content", gameContent(), "--data-dir",
                                           data.str(),  "--size",      "1024x768"};
    firstRun(args);
    ControlClient game(args);
    // Waits just for the first balloon, so the checks begin while the balloons are still rising.
    ASSERT_TRUE(intoGame(game, 1, "Balloon0"));
    const json button = game.object("RepeatBtn");
    ASSERT_TRUE(button.is_object());
    const double bx = button["x"], by = button["y"];
    // Half sizes, so that edges are centre plus or minus these; at scale 1 the button reaches 0.7
    // units each way.
    const double bw = 1.4 * button["sx"].get<double>() / 2,
                 bh = 1.4 * button["sy"].get<double>() / 2;
    // 24 looks 0.25 s apart reach 5.75 s, past the last balloon's start at 4 s.
    for (int step = 0; step < 24; ++step) {
        const json objects = game.objects();
        for (int i = 0; i < 5; ++i) {
            const json* b = objectNamed(objects, "Balloon" + std::to_string(i));
            ASSERT_NE(b, nullptr);
            const double x = (*b)["x"], y = (*b)["y"];
            const double w = 0.8 * (*b)["sx"].get<double>(), h = 1.2 * (*b)["sy"].get<double>();
            // Two boxes are clear when a gap on one axis parts them; touching edges count as
            // clear. At scale 1, centres 0.8 + 0.7 = 1.5 units apart sideways are enough, or 1.2 +
            // 0.7 = 1.9 in height.
            const bool apart =
                x + w <= bx - bw || x - w >= bx + bw || y + h <= by - bh || y - h >= by + bh;
            EXPECT_TRUE(apart) << "balloon " << i << " at " << x << ", " << y << " after "
                               << step * 0.25 << " s";
        }
        game.advance(0.25);
    }
    // Drops the events so far; otherwise the word spoken with the question would pass for the
    // repeat.
    game.trace();
    // The hit names the object that took the click, so something else lying over the button would
    // fail here.
    EXPECT_EQ(game.expectOk("click RepeatBtn")["hit"], "RepeatBtn");
    game.advance(4);
    const json events = game.trace();
    EXPECT_FALSE(spokenWord(events).empty())
        << "the repeat button says the word again: " << events.dump();
}
