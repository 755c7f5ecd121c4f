#include "settings/ParentLock.h"

#include <gmock/gmock.h>

#include "engine/render/ui/NumberPad.h"
#include "settings/GateFixture.h"

namespace wp {
namespace {

using ::testing::ElementsAre;

class ParentLockTest : public test::GateFixture {};

TEST_F(ParentLockTest, TheBoundsAreAGrownUpsYearsOfBirthFromTheLocalClock) {
    openGateScreen();
    // 2026 - 100 = 1926 and 2026 - 18 = 2008; both bounds are themselves accepted.
    EXPECT_EQ(gate().oldestYear, 1926);
    EXPECT_EQ(gate().validYear, 2008);
    EXPECT_FALSE(panelShown());
}

TEST_F(ParentLockTest, TypedTextsAreJudgedAsFourCharacterYearsWithinTheBounds) {
    struct Case {
        const char* text;
        bool opens;
        bool wrongYearLine;
    };
    const Case cases[] = {
        {"1926", true, false},                           // the oldest year
        {"2008", true, false},                           // the youngest grown-up
        {"1990", true, false},   {"1925", false, true},  // one before the oldest
        {"2009", false, true},                           // one after the youngest
        {"2026", false, true},                           // a child born this year
        {"199", false, false},                           // three digits
        {"19900", false, false},                         // five digits
        {"19a0", false, false},                          // a letter among four characters
        {"", false, false},                              // nothing typed
        {" 199", false, true},                           // a blank and three digits: read as 199
        {"-199", false, true},                           // a minus and three digits: read as -199
        {"12 3", false, false},                          // a blank inside is no number
    };
    openGateScreen();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("typed \"") + c.text + "\"");
        ParentLock::forgetRefusals();  // each text judged on its own, not as part of a run
        clearEvents();
        ask("MWSITE");
        ASSERT_TRUE(panelShown());
        EXPECT_TRUE(yearField().text.empty());
        yearField().setText(c.text);
        LogCapture log;
        tapButton("ParentGateOkBtn");
        EXPECT_EQ(log.contains("Year Entered Wrong"), c.wrongYearLine);
        if (c.opens) {
            EXPECT_THAT(returns(), ElementsAre("mwsite"));
            EXPECT_FALSE(panelShown());
            EXPECT_TRUE(yearField().text.empty());
            EXPECT_TRUE(sent(msg::ShakeParent).empty());
        } else {
            EXPECT_TRUE(returns().empty());
            EXPECT_THAT(sent(msg::ShakeParent), ElementsAre(0));
            EXPECT_TRUE(log.contains("shake"));
            EXPECT_TRUE(panelShown());  // it shakes first
            seconds(0.55);
            EXPECT_FALSE(panelShown());
        }
    }
}

TEST_F(ParentLockTest, ThreeWrongEntriesInARowRestTheGateAMinuteAndEachFurtherOneDoublesIt) {
    openGateScreen();
    // Types `year` on the pad for a new request; true when the gate opened.
    auto entry = [&](const std::string& year) {
        clearEvents();
        ask("MWSITE");
        typeOnPad(year);
        const bool opened = !returns().empty();
        seconds(0.6);  // the shake, and the panel closes
        return opened;
    };
    EXPECT_FALSE(entry("2020"));
    EXPECT_FALSE(entry("12"));
    LogCapture log;
    EXPECT_FALSE(entry("2021"));
    EXPECT_TRUE(log.contains("3 wrong entries in a row; every entry is refused for 60 s"));
    // Resting: a grown-up's year gets the same shake, and no answer is judged.
    log.clear();
    EXPECT_FALSE(entry("1980"));
    EXPECT_TRUE(log.contains("shake"));
    EXPECT_FALSE(log.contains("Year Entered Wrong"));
    EXPECT_THAT(sent(msg::ShakeParent), ElementsAre(0));
    seconds(59.5);  // 60 s after the third wrong entry, the gate judges again
    EXPECT_FALSE(entry("2022"));
    EXPECT_TRUE(ParentLock::resting());
    seconds(118);
    EXPECT_FALSE(entry("1980")) << "still resting, two minutes after the fourth wrong entry";
    seconds(1.5);
    EXPECT_TRUE(entry("1980"));
    // A right year ends the run: two wrong entries now do not rest the gate.
    EXPECT_FALSE(entry("2023"));
    EXPECT_FALSE(entry("2024"));
    EXPECT_FALSE(ParentLock::resting());
    EXPECT_TRUE(entry("1975"));
}

TEST_F(ParentLockTest, TheRestIsTheGamesNotOneScreens) {
    openGateScreen();
    for (const char* year : {"2020", "2021", "2022"}) {
        ask("MWSITE");
        typeOnPad(year);
        seconds(0.6);
    }
    openGateScreen("Settings");  // another screen, another gate
    clearEvents();
    ask("MWSITE");
    typeOnPad("1980");
    EXPECT_TRUE(returns().empty());
    EXPECT_THAT(sent(msg::ShakeParent), ElementsAre(0));
}

TEST(ParentLockRest, GrowsFromAMinuteByDoublingAndStaysFinite) {
    EXPECT_EQ(ParentLock::restSeconds(0), 0);
    EXPECT_EQ(ParentLock::restSeconds(2), 0);
    EXPECT_EQ(ParentLock::restSeconds(3), 60);
    EXPECT_EQ(ParentLock::restSeconds(4), 120);
    EXPECT_EQ(ParentLock::restSeconds(7), 960);
    EXPECT_TRUE(std::isfinite(ParentLock::restSeconds(1'000'000)));
    EXPECT_GT(ParentLock::restSeconds(1'000'000), 1e9);
}

TEST_F(ParentLockTest, EachDestinationSendsItsOwnReturnOnApproval) {
    struct Case {
        const char* token;
        const char* message;
        nlohmann::json data;
        // nullptr: this destination is approved without a log line.
        const char* logLine;
    };
    const Case cases[] = {
        {"MWSITE", "PARENTGATERETURN", "mwsite", nullptr},
        {"RATING", "PARENTGATERETURN", "rateme", "opening rating"},
        {"PRIVACY", "PARENTGATERETURN", "privacy", "opening privacy"},
        {"LIKEUS", "PARENTGATERETURN", "likeus", "opening likeus"},
        {"CONTACTUS", "PARENTGATERETURN", "contactus", "opening contactus"},
        {"MOREGAMES", "PARENTGATERETURN", "moregames", "opening moregames"},
        {"CROSSPROMO", "OnGoToLink", 0, nullptr},
        {"PARENTAREA", "PARENTGATERETURN", "parentarea", "opening the grown-ups' area"},
    };
    openGateScreen();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.token);
        ask(c.token);
        // Cleared after asking, so what is found below came from the check alone.
        clearEvents();
        LogCapture log;
        yearField().setText("1980");
        gate().checkYearBirth();
        EXPECT_THAT(sent(c.message), ElementsAre(c.data));
        // Counts both kinds of message together, so a destination cannot send its own and the
        // other one as well.
        EXPECT_EQ(sent(msg::ParentGateReturn).size() + sent(msg::GoToLink).size(), 1u);
        if (c.logLine) {
            EXPECT_TRUE(log.contains(c.logLine));
        }
        // The exact number of lines, so an extra log line fails the test too.
        EXPECT_EQ(log.lines().size(), c.logLine ? 1u : 0u);
        EXPECT_FALSE(panelShown());
    }
    // A token the gate does not know closes the panel and opens nothing, nor does another
    // letter case of a known one.
    for (const char* unknown : {"NOWHERE", "mwsite"}) {
        ask(unknown);
        clearEvents();
        yearField().setText("1980");
        gate().checkYearBirth();
        EXPECT_FALSE(panelShown()) << unknown;
        EXPECT_TRUE(sent(msg::ParentGateReturn).empty()) << unknown;
        EXPECT_TRUE(sent(msg::GoToLink).empty()) << unknown;
    }
}

TEST_F(ParentLockTest, AYearTypedOnTheNumberPadOpensTheGate) {
    openGateScreen();
    ask("MWSITE");
    // The pad is up at once, typing into the year field.
    ASSERT_TRUE(shown(NumberPad::kObjectName));
    EXPECT_TRUE(yearField().isFocused());
    // The 7 is dropped and 1984 is judged, which lies within 1926 to 2008.
    typeOnPad("19847");  // the field takes four digits
    EXPECT_THAT(returns(), ElementsAre("mwsite"));
    EXPECT_FALSE(panelShown());
    EXPECT_FALSE(shown(NumberPad::kObjectName));
}

TEST_F(ParentLockTest, ARefusalShakesThePanelInPlaceAndEndsTheRequest) {
    openGateScreen();
    GameObject* panel = obj("ParentGatePanel");
    const Vec3 rest = panel->localPosition();
    ask("MWSITE");
    typeOnPad("2020");
    // The panel swings to both sides while it shakes...
    float lo = rest.x, hi = rest.x;
    // 27 frames are 0.45 s, and the panel is still up then; four more make about 0.52 s, by which
    // it has closed.
    for (int i = 0; i < 27; ++i) {
        frames(1);
        lo = std::min(lo, panel->localPosition().x);
        hi = std::max(hi, panel->localPosition().x);
        EXPECT_EQ(panel->localPosition().y, rest.y);
    }
    EXPECT_LT(lo, rest.x - 5);
    EXPECT_GT(hi, rest.x + 5);
    EXPECT_TRUE(panelShown());
    // ...and a right year typed before it closes opens nothing: the request is over.
    yearField().setText("1980");
    gate().checkYearBirth();
    frames(4);
    EXPECT_FALSE(panelShown());
    // The panel must end where it began, or repeated refusals would move it bit by bit.
    EXPECT_EQ(panel->localPosition().x, rest.x);
    EXPECT_TRUE(returns().empty());
    // Still one shake: the check made during the shake had no request to refuse.
    EXPECT_EQ(sent(msg::ShakeParent).size(), 1u);

    // Nor later, until the gate is asked again.
    gate().checkYearBirth();
    EXPECT_TRUE(returns().empty());
    ask("MWSITE");
    EXPECT_TRUE(yearField().text.empty());
    typeOnPad("1980");
    EXPECT_THAT(returns(), ElementsAre("mwsite"));
}

TEST_F(ParentLockTest, ASecondTapOnConfirmOpensOneAddressNotTwo) {
    openGateScreen();
    ask("MWSITE");
    yearField().setText("1975");
    gate().checkYearBirth();
    gate().checkYearBirth();  // the same finger again
    // Ending the edit also runs the check, so one confirmation can arrive twice.
    yearField().keyEnter();   // or the end of the edit after the button
    EXPECT_THAT(returns(), ElementsAre("mwsite"));
    // Approval emptied the field, and an empty text is refused while a request is pending; no
    // shake shows that the later checks stopped before judging it.
    EXPECT_TRUE(sent(msg::ShakeParent).empty());
}

TEST_F(ParentLockTest, ANewRequestReplacesThePendingOne) {
    openGateScreen();
    ask("MWSITE");
    // Left in the field, this would turn 1980 typed on the pad into 1919, which is before 1926 and
    // refused.
    yearField().setText("19");
    ask("RATING");
    EXPECT_EQ(gate().goingTo, "RATING");
    EXPECT_TRUE(yearField().text.empty());
    typeOnPad("1980");
    EXPECT_THAT(returns(), ElementsAre("rateme"));
}

TEST_F(ParentLockTest, WithTheGateOffEveryRequestIsApprovedAtOnce) {
    openGateScreen();
    // Changed after the first frame, so the gate must look at it when a request comes in.
    gate().AndroidParentGate = false;
    ask("MWSITE");
    EXPECT_THAT(returns(), ElementsAre("mwsite"));
    EXPECT_FALSE(panelShown());
}

TEST_F(ParentLockTest, HidingOrClosingThePanelDropsTheRequest) {
    openGateScreen();
    ask("MWSITE");
    // The same message and number that the rating prompt sends to close the gate.
    MessageBus::post(nullptr, msg::ParentGateHide, std::int32_t{0});
    EXPECT_FALSE(panelShown());
    yearField().setText("1980");
    gate().checkYearBirth();
    EXPECT_TRUE(returns().empty());

    ask("MWSITE");
    clearEvents();
    tapButton("ParentGateCloseBtn");
    EXPECT_FALSE(panelShown());
    // One sound from the gate's own source, not from AudioManager.
    EXPECT_EQ(events("audio", "source", "ParentGate").size(), 1u);
    yearField().setText("1980");
    gate().checkYearBirth();
    EXPECT_TRUE(returns().empty());
    EXPECT_TRUE(sent(msg::ShakeParent).empty());
}

TEST_F(ParentLockTest, AHiddenGateListensForNothingUntilItIsBack) {
    openGateScreen();
    gateObject->setActive(false);
    ask("MWSITE");
    gateObject->setActive(true);
    // The message sent while the gate was hidden is lost, not kept until it is back.
    EXPECT_FALSE(panelShown());
    ask("LIKEUS");
    EXPECT_TRUE(panelShown());
    typeOnPad("1980");
    EXPECT_THAT(returns(), ElementsAre("likeus"));
    // Each listener once, however often it came back.
    gateObject->setActive(false);
    gateObject->setActive(true);
    ask("MWSITE");
    typeOnPad("1980");
    // Nothing was cleared in between, so the list holds one return for each of the two answered
    // requests.
    EXPECT_THAT(returns(), ElementsAre("likeus", "mwsite"));
}

}  // namespace
}  // namespace wp
