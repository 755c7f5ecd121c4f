// A grown-up's way out of the game through the real binary: the info button on the menu, the
// site button, the parent gate refusing a child's year and letting a grown-up's through.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/ControlClient.h"
#include "e2e/GameRun.h"
#include "engine/platform/LocalClock.h"

using nlohmann::json;
using wp::LocalClock;
using wp::e2e::ControlClient;
using wp::e2e::DataFolder;
using wp::e2e::gameArgs;

namespace {

std::vector<std::string> addresses(const json& events) {
    std::vector<std::string> out;
    for (const json& e : ControlClient::ofKind(events, "url")) out.push_back(e["address"]);
    return out;
}

void typeOnPad(ControlClient& game, const std::string& digits) {
    for (char d : digits) game.click(std::string("PadKey") + d);
    game.click("PadKeyOK");
}

TEST(InfoLinksEndToEnd, TheSiteOpensOnlyForAGrownUpsYearTypedOnTheNumberPad) {
    DataFolder data;
    auto args = gameArgs(data);
    // Midsummer 2026: years of birth 1926 to 2008 open the gate.
    for (const char* a : {"--scene", "MainMenu", "--clock"}) args.push_back(a);
    args.push_back(std::to_string(LocalClock::fromDate(2026, 6, 21, 9, 0)));
    ControlClient game(args);
    game.advance(2);  // the menu's buttons have slid in
    game.click("InfoBtn");
    game.advance(1.1);
    EXPECT_NEAR(game.object("InfoBackground")["y"].get<double>(),
                game.object("Main Camera")["y"].get<double>(), 0.05);
    game.click("SiteBtn");
    game.advance(0.1);
    ASSERT_TRUE(shown(game, "ParentGatePanel"));
    ASSERT_TRUE(shown(game, "PadKey0"));
    game.trace();

    typeOnPad(game, "2012");  // a child's year
    game.advance(0.7);
    json events = game.trace();
    EXPECT_TRUE(addresses(events).empty());
    EXPECT_FALSE(shown(game, "ParentGatePanel"));

    game.click("SiteBtn");
    game.advance(0.1);
    typeOnPad(game, "1984");
    game.advance(0.5);
    events = game.trace();
    EXPECT_EQ(addresses(events), std::vector<std::string>{"https://www.example.com/"});
    EXPECT_FALSE(shown(game, "ParentGatePanel"));
    EXPECT_EQ(game.quit(), 0);
}

// The info panel's other two links, each behind the gate like the site: the privacy page and
// a feedback mail to the support mailbox, both from the links file's placeholders.
TEST(InfoLinksEndToEnd, PrivacyAndContactUsOpenTheirAddressesOnlyAfterTheGate) {
    const struct {
        const char* button;
        std::string address;
    } links[] = {
        {"PrivacyBtn", "https://www.example.com/privacy"},
        {"ContactBtn",
         "mailto:support@example.com?subject=Feedback%20for%20Word%20Pets%20Gplay&body=Your%20"
         "Message%3A"},
    };
    DataFolder data;
    auto args = gameArgs(data);
    for (const char* a : {"--scene", "MainMenu", "--clock"}) args.push_back(a);
    args.push_back(std::to_string(LocalClock::fromDate(2026, 6, 21, 9, 0)));
    ControlClient game(args);
    game.advance(2);
    game.click("InfoBtn");
    game.advance(1.1);
    for (const auto& link : links) {
        SCOPED_TRACE(link.button);
        game.trace();
        game.click(link.button);
        game.advance(0.1);
        ASSERT_TRUE(shown(game, "ParentGatePanel"));
        EXPECT_TRUE(addresses(game.trace()).empty());
        typeOnPad(game, "1984");
        game.advance(0.5);
        EXPECT_EQ(addresses(game.trace()), std::vector<std::string>{link.address});
        EXPECT_FALSE(shown(game, "ParentGatePanel"));
    }
    EXPECT_EQ(game.quit(), 0);
}

}  // namespace
