/*
 * Tests the rating prompt on the main menu: stars are tapped, the rate button then asks the parent
 * gate for the mail or the store, and past the gate the address is opened. The prompt is brought
 * up by a message, which also closes a gate left open. The chosen star is kept while the prompt is
 * closed. Stars are numbered from 0, so star 2 is the third one.
 */
#include "settings/RatePopup.h"

#include <gmock/gmock.h>

#include "engine/render/ui/Image.h"
#include "settings/GateFixture.h"

namespace wp {
namespace {

using ::testing::ElementsAre;

class RatePopupTest : public test::GateFixture {
  protected:
    static RatePopup& prompt() { return *obj("RateCanvas")->getComponent<RatePopup>(); }
    // "lit" or "unlit" for each star, left to right.
    static std::vector<std::string> looks() {
        std::vector<std::string> out;
        for (int i = 0; i < 5; ++i) {
            const std::string& pic =
                obj("Star" + std::to_string(i))->getComponent<Image>()->picture;
            // A picture of any other name is passed on as it is, so a failed comparison shows
            // which one it was.
            out.push_back(pic == "pictures/stars/filled"  ? "lit"
                          : pic == "pictures/stars/empty" ? "unlit"
                                                          : pic);
        }
        return out;
    }
    static void showPrompt() { MessageBus::post(nullptr, msg::RateUsPopup); }
};

TEST_F(RatePopupTest, TheRateButtonAsksForTheMailUpToThreeStarsAndTheStoreFromFour) {
    struct Case {
        // The change lies between index 2, three stars and the mail, and index 3, four stars and
        // the store.
        int star;  // -1: none touched
        const char* destination;
        std::vector<std::string> looks;
    };
    const Case cases[] = {
        {-1, "CONTACTUS", {"unlit", "unlit", "unlit", "unlit", "unlit"}},
        {0, "CONTACTUS", {"lit", "unlit", "unlit", "unlit", "unlit"}},
        {2, "CONTACTUS", {"lit", "lit", "lit", "unlit", "unlit"}},
        {3, "RATING", {"lit", "lit", "lit", "lit", "unlit"}},
        {4, "RATING", {"lit", "lit", "lit", "lit", "lit"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.star);
        // The prompt remembers its star, so each case starts from a newly opened menu.
        openMenu();
        showPrompt();
        ASSERT_TRUE(shown("RateUsPanel"));
        if (c.star >= 0) tapButton("Star" + std::to_string(c.star));
        EXPECT_EQ(looks(), c.looks);
        clearEvents();
        tapButton("RateBtn");
        EXPECT_THAT(sent(msg::ParentGate), ElementsAre(c.destination));
    }
}

TEST_F(RatePopupTest, AStarOutsideTheFiveOnlyChangesTheNumberAndTheButtonThenAsksNothing) {
    openMenu();
    showPrompt();
    tapButton("Star1");
    prompt().goRateStar(7);
    EXPECT_EQ(prompt().rateNum, 7);
    // The pictures stay as Star1 left them, with two lit, although the number is now 7.
    EXPECT_EQ(looks(), (std::vector<std::string>{"lit", "lit", "unlit", "unlit", "unlit"}));
    clearEvents();
    tapButton("RateBtn");
    // 7 belongs neither to the mail (up to 2) nor to the store (3 and 4).
    EXPECT_TRUE(sent(msg::ParentGate).empty());
}

TEST_F(RatePopupTest, ThePromptClosesAnOpenGateAndKeepsItsStarsBetweenShowings) {
    openMenu();
    MessageBus::post(nullptr, msg::ParentGate, std::string("MWSITE"));
    ASSERT_TRUE(panelShown());
    clearEvents();
    showPrompt();
    EXPECT_FALSE(panelShown());
    // The prompt closes the gate through a message, so it needs no pointer to it.
    EXPECT_THAT(sent(msg::ParentGateHide), ElementsAre(0));
    tapButton("Star3");
    tapButton("RateCloseBtn");
    EXPECT_FALSE(shown("RateUsPanel"));
    showPrompt();
    EXPECT_EQ(prompt().rateNum, 3);
    EXPECT_EQ(looks(), (std::vector<std::string>{"lit", "lit", "lit", "lit", "unlit"}));
}

TEST_F(RatePopupTest, PastTheGateFourStarsOpenTheStorePageAndThreeTheFeedbackMail) {
    openMenu();
    showPrompt();
    tapButton("Star3");
    tapButton("RateBtn");
    typeOnPad("1979");
    // The prompt is still up after the gate has closed, so another star can be tapped without
    // showing it again.
    tapButton("Star2");
    tapButton("RateBtn");
    typeOnPad("1979");
    EXPECT_THAT(opened,
                ElementsAre("https://store.example.net/details?id=com.example.wordpets",
                            "mailto:support@example.com?subject=Feedback%20for%20Word%20Pets%20"
                            "Gplay&body=Your%20Message%3A"));
}

}  // namespace
}  // namespace wp
