/*
 * Tests the main menu's info panel: its slide in and out, and the addresses it opens when the
 * parent gate reports an approval. Most tests post the gate's return message themselves, which
 * skips the year question; the last one takes the whole way from the button through the gate to
 * the address. Addresses end up in the fixture's list of opened ones. The slide advances with the
 * frames, so a test has to run frames before it reads the height.
 */
#include "settings/InfoPopUp.h"

#include <gmock/gmock.h>

#include "engine/render/ui/Text.h"
#include "settings/GateFixture.h"

namespace wp {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

class InfoPopUpTest : public test::GateFixture {
  protected:
    static InfoPopUp& infoPanel() { return *obj("InfoCanvas")->getComponent<InfoPopUp>(); }
    // Local height of the panel: 1600 is parked above the menu, 0 is fully down.
    static float panelHeight() { return obj("InfoBackground")->localPosition().y; }
    // Counts the sounds played through AudioManager since the last clearEvents().
    size_t pops() const { return events("audio", "source", "AudioManager").size(); }
    static void returnFromGate(const std::string& token) {
        MessageBus::post(nullptr, msg::ParentGateReturn, token);
    }
};

TEST_F(InfoPopUpTest, ThePanelWaitsAboveTheMenuAndDropsInOneSecond) {
    openMenu();
    EXPECT_EQ(panelHeight(), 1600);
    EXPECT_EQ(obj("VersionText")->getComponent<Text>()->text, Platform::version());
    clearEvents();
    obj("InfoBtn")->getComponent<TouchButton>()->click();
    EXPECT_EQ(pops(), 1u);
    seconds(0.5);
    // With t = 0.5 the rest of the way is 1600 * 0.5 * 0.5 = 400.
    EXPECT_NEAR(panelHeight(), 400, 1);  // quadratic ease-out: three quarters down at half time
    seconds(0.5);
    EXPECT_EQ(panelHeight(), 0);

    // A tap on close halfway down turns the panel back from where it is.
    tapButton("InfoCloseBtn");
    seconds(0.5);
    const float halfway = panelHeight();
    EXPECT_GT(halfway, 1000);
    infoPanel().dropDownInfo();
    frames(1);
    // One frame later it is a little lower, so the new slide began at the present height and not
    // at 1600.
    EXPECT_LT(panelHeight(), halfway);
    seconds(1);
    EXPECT_EQ(panelHeight(), 0);
    // Two more than after the first tap: one for the close button and one for the direct call,
    // which pops without a button.
    EXPECT_EQ(pops(), 3u);
}

TEST_F(InfoPopUpTest, EachReturnTokenOpensItsAddressAndOnlyInItsOwnCase) {
    openMenu();
    struct Case {
        const char* token;
        const char* address;  // nullptr: nothing opens
    };
    // The lower-case words are what the gate returns; MWSITE is the request sent to the gate and
    // must not open anything when it comes back as a return.
    const Case cases[] = {
        {"likeus", "https://social.example.org/wordpets"},
        {"moregames", "https://store.example.net/developer?id=Example%20Studio"},
        {"privacy", "https://www.example.com/privacy"},
        {"contactus",
         "mailto:support@example.com?subject=Feedback%20for%20Word%20Pets%20Gplay"
         "&body=Your%20Message%3A"},
        {"rateme", "https://store.example.net/details?id=com.example.wordpets"},
        {"mwsite", "https://www.example.com/"},
        {"MWSITE", nullptr},
        {"Privacy", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.token);
        opened.clear();
        // A new capture per case, so the line found below was logged for this token, the unknown
        // ones included.
        LogCapture log;
        returnFromGate(c.token);
        EXPECT_TRUE(log.contains("fired PGreturn"));
        if (c.address)
            EXPECT_THAT(opened, ElementsAre(c.address));
        else
            EXPECT_TRUE(opened.empty());
    }
}

TEST_F(InfoPopUpTest, TheMailSubjectCarriesEveryBlankAsPercent20) {
    struct Case {
        const char* title;
        const char* subject;
    };
    // Two blanks in a row stay two, a plus becomes %2B, and é becomes its two UTF-8 bytes, C3 and
    // A9.
    const Case cases[] = {
        {"Word Pets  Deluxe", "Feedback%20for%20Word%20Pets%20%20Deluxe%20Gplay"},
        {"A+B", "Feedback%20for%20A%2BB%20Gplay"},
        {"Pets & Co?", "Feedback%20for%20Pets%20%26%20Co%3F%20Gplay"},
        {"Café", "Feedback%20for%20Caf%C3%A9%20Gplay"},
    };
    openMenu();
    for (const Case& c : cases) {
        infoPanel().titleApp = c.title;
        const std::string mail = infoPanel().feedbackMail();
        EXPECT_EQ(mail, std::string("mailto:support@example.com?subject=") + c.subject +
                            "&body=Your%20Message%3A")
            << c.title;
        // In a mailto address a plus is a plain character, not a blank, so it would show up in the
        // subject.
        EXPECT_THAT(mail, Not(HasSubstr("+")));
    }
}

TEST_F(InfoPopUpTest, LinksStillOpenOnceAfterThePanelIsHiddenAndShownAgain) {
    openMenu();
    GameObject* canvas = obj("InfoCanvas");
    canvas->setActive(false);
    returnFromGate("mwsite");
    EXPECT_TRUE(opened.empty());
    canvas->setActive(true);
    returnFromGate("mwsite");
    // Exactly one entry: the hidden panel's message was not kept for later, and coming back did
    // not add a second listener.
    EXPECT_THAT(opened, ElementsAre("https://www.example.com/"));
}

TEST_F(InfoPopUpTest, WithoutItsLinksFileAPanelOpensNothingAndSaysWhy) {
    openMenu();
    LogCapture log;
    auto other = std::make_unique<GameObject>("OtherInfo");
    // The name is set before the object joins the scene, so the panel has it when it looks for the
    // file.
    other->addComponent<InfoPopUp>()->links = "config/nowhere";
    active().add(std::move(other));
    frames(1);
    EXPECT_TRUE(log.contains("config/nowhere"));
    returnFromGate("mwsite");  // both panels hear it; only the menu's has an address
    EXPECT_THAT(opened, ElementsAre("https://www.example.com/"));
    EXPECT_TRUE(log.contains("refused to open address"));
}

TEST_F(InfoPopUpTest, AGrownUpReachesTheWebsiteFromTheMenu) {
    openMenu();
    obj("InfoBtn")->getComponent<TouchButton>()->click();
    seconds(1);
    clearEvents();
    tapButton("SiteBtn");
    EXPECT_THAT(sent(msg::ParentGate), ElementsAre("MWSITE"));
    EXPECT_TRUE(panelShown());
    typeOnPad("2015");  // a child's year
    // A refused panel shakes before it closes, so it needs this time to go.
    seconds(0.6);
    EXPECT_FALSE(panelShown());
    EXPECT_TRUE(opened.empty());
    // The refusal ended the first request, so the gate must be asked again.
    tapButton("SiteBtn");
    typeOnPad("1985");
    EXPECT_THAT(opened, ElementsAre("https://www.example.com/"));
}

}  // namespace
}  // namespace wp
