#include "cycle/IdleNudge.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "cycle/QuestionGame.h"
#include "engine/core/GameObject.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/input/InputActivity.h"
#include "engine/input/KeyFocus.h"
#include "support/GameStage.h"

using namespace wp;

namespace {

constexpr double kFrame = 1.0 / 60;

// A question of pop balloon that only waits: it asks for "cat" and has no pieces.
struct WaitingGame : QuestionGameOf<WaitingGame> {
    WaitingGame() : QuestionGameOf("popBalloon") {}
    int asked = 0;
    void SetupQuestion() override {
        prepareQuestion();
        askQuestion("cat");
        ++asked;
    }
    using QuestionGame::endQuestion;
    using QuestionGame::startCelebratedEnding;
};

struct IdleNudgeTest : ::testing::Test {
    test::GameStage stage;
    WaitingGame* game = nullptr;

    void SetUp() override {
        stage.copyGameContent("prefabs/StarsYellow(Mobile).json");
        WaitingGame::resetShared();
        game = stage.buildGame<WaitingGame>(
            {.gameNumber = 1, .plain = {"Background", "Background2", "RepeatBtn"}},
            [](WaitingGame& g) { g.gameObject().addComponent<IdleNudge>(); });
        untilSilent();
        stage.events.clear();
    }

    bool voiceSilent() { return !stage.voice->getComponent<SoundSource>()->isPlaying(); }
    // Runs until the voice has finished what it says.
    void untilSilent() {
        for (int i = 0; i < 60 * 60 && !voiceSilent(); ++i) stage.step();
    }
    // Runs until `seconds` have passed with the voice silent (time it speaks is not counted).
    void quietFor(double seconds) {
        for (double quiet = 0; quiet < seconds - 1e-9;) {
            stage.step();
            if (voiceSilent()) quiet += kFrame;
        }
    }
    int nudges() const { return stage.count("IDLEREMINDER"); }
    // The clips the voice said since the events were last cleared.
    std::vector<std::string> said() const { return stage.heard(); }
};

}  // namespace

// Eight silent seconds without a touch say the question again, as the repeat button does,
// three times at most; the count is of silent time, so a nudge's own words do not count.
TEST_F(IdleNudgeTest, EightSilentSecondsNudgeAtMostThreeTimes) {
    struct Step {
        double quietUntil;  // silent seconds since the question was said
        int nudges;
    };
    const Step steps[] = {{7.9, 0},  {8.0, 1},  {15.9, 1}, {16.0, 2},
                          {23.9, 2}, {24.0, 3}, {40.0, 3}, {120.0, 3}};
    double quiet = 0;
    for (const Step& s : steps) {
        quietFor(s.quietUntil - quiet);
        quiet = s.quietUntil;
        EXPECT_EQ(nudges(), s.nudges) << "after " << s.quietUntil << " s";
    }
    const std::vector<std::string> repeat = {"audio/questions/pop-balloon-with-the-word",
                                             "audio/dolch/cat"};
    std::vector<std::string> threeRepeats;
    for (int i = 0; i < 3; ++i)
        threeRepeats.insert(threeRepeats.end(), repeat.begin(), repeat.end());
    EXPECT_EQ(said(), threeRepeats);
    EXPECT_EQ(game->asked, 1) << "a nudge asks no new question";
}

// A touch or a key starts the quiet time again and brings the three nudges back.
TEST_F(IdleNudgeTest, ATouchOrAKeyStartsTheCountAgain) {
    struct Case {
        const char* name;
        void (*act)(test::GameStage&);
    };
    const Case cases[] = {
        {"a touch",
         [](test::GameStage& s) {
             s.tap({0.5f, 0.5f});
         }},
        {"a key",  // taken, like the touch, in the frame it comes in
         [](test::GameStage& s) {
             KeyFocus::instance().press(FocusKey::Next);
             s.step();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stage.events.clear();
        quietFor(7.0);
        c.act(stage);
        quietFor(7.9);
        EXPECT_EQ(nudges(), 0) << "7.9 s since the touch";
        quietFor(0.1);
        EXPECT_EQ(nudges(), 1);
        quietFor(100);
        EXPECT_EQ(nudges(), 3);
        c.act(stage);
        quietFor(8.0);
        EXPECT_EQ(nudges(), 4) << "after three nudges, a touch brings them back";
        c.act(stage);  // the next case starts from a fresh count
    }
    KeyFocus::instance().reset();
}

// A finger held on the screen (a piece carried about) is play, however long it stays.
TEST_F(IdleNudgeTest, AFingerHeldDownIsNoPause) {
    stage.press({0.5f, 0.5f});
    quietFor(30);
    EXPECT_EQ(nudges(), 0);
    stage.lift();
    quietFor(8.0);
    EXPECT_EQ(nudges(), 1);
}

// No nudge while the question's ending runs (plain, or the celebrated one with the high five):
// the quiet time starts again with the next question.
TEST_F(IdleNudgeTest, EndingsAreNeverNudged) {
    struct Case {
        const char* name;
        void (*end)(WaitingGame&);
    };
    const Case cases[] = {
        {"plain ending", [](WaitingGame& g) { g.endQuestion(); }},
        {"high five", [](WaitingGame& g) { g.startCelebratedEnding(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int asked = game->asked;
        stage.events.clear();
        quietFor(7.5);
        c.end(*game);
        for (int i = 0; i < 60 * 20 && game->asked == asked; ++i) stage.step();
        ASSERT_EQ(game->asked, asked + 1);
        EXPECT_EQ(nudges(), 0) << "during the ending";
        untilSilent();
        quietFor(7.9);
        EXPECT_EQ(nudges(), 0) << "7.9 s into the next question";
        quietFor(0.1);
        EXPECT_EQ(nudges(), 1);
    }
}

// Nothing is said while a pop-up stands over the game, however long; once it has gone the
// quiet time starts from nothing.
TEST_F(IdleNudgeTest, PopUpsAreNeverNudged) {
    for (const char* popup :
         {"AdvertPanel", "ParentGatePanel", "RateUsPanel", "LoadingPanel", "GrownUpsCanvas"}) {
        SCOPED_TRACE(popup);
        stage.events.clear();
        quietFor(7.5);
        GameObject* panel = stage.scene->createObject(popup);
        quietFor(30);
        EXPECT_EQ(nudges(), 0) << "while it shows";
        panel->setActive(false);
        quietFor(7.9);
        EXPECT_EQ(nudges(), 0) << "7.9 s after it went";
        quietFor(0.1);
        EXPECT_EQ(nudges(), 1);
        stage.tap({0.5f, 0.5f});
    }
}

// With scanning on, a child with one switch waits for the ring to reach the right piece: the
// nudge comes after 8 s and one round of the scan over the three pieces on the screen.
TEST_F(IdleNudgeTest, WithScanningOnTheNudgeWaitsOneRoundOfTheScanMore) {
    for (int i = 0; i < 3; ++i) {
        GameObject* piece = stage.scene->createObject("Piece" + std::to_string(i));
        piece->setPosition({1.0f + 2 * i, 1.0f, 0});
        piece->addComponent<BoxCollider2D>()->size = {1, 1};
    }
    struct Case {
        bool scanning;
        double pace;     // seconds a scan step
        double nudgeAt;  // silent seconds to the first nudge
    };
    const Case cases[] = {{false, 1.5, 8.0},
                          {true, 1.0, 11.0},
                          {true, 1.5, 12.5},
                          {true, 2.5, 15.5},
                          {true, 4.0, 20.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE((c.scanning ? "scanning every " + std::to_string(c.pace) : "no scanning"));
        KeyFocus::instance().setScanning(c.scanning, c.pace);
        ASSERT_EQ(KeyFocus::instance().focusables().size(), 3u);
        InputActivity::note();  // a touch: the count starts from nothing
        stage.step();
        untilSilent();
        stage.events.clear();
        quietFor(c.nudgeAt - 0.1);
        EXPECT_EQ(nudges(), 0) << c.nudgeAt - 0.1 << " s";
        quietFor(0.1);
        EXPECT_EQ(nudges(), 1) << c.nudgeAt << " s";
    }
    KeyFocus::instance().reset();
}
