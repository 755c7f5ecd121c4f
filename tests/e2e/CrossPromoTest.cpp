// The cross-promotion panel through the real binary and a real wordpets-services on a free
// loopback port: the demonstration description and its 31 pictures downloaded, the button
// on the main menu, the panel with its pictures and names at three screen shapes, an app
// tapped, the gate passed, one store link handed out; and without the server, no button and
// no hang.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "e2e/ControlClient.h"
#include "e2e/GameRun.h"
#include "e2e/ServicesProcess.h"
#include "engine/platform/LocalClock.h"

using nlohmann::json;
using wp::LocalClock;
using namespace wp::e2e;

namespace {

// Goes straight to the main menu with the clock fixed in 2026, so the years typed at the gate lie
// equally far back in every run: 2014 is 12 years back, 1984 is 42.
std::vector<std::string> menuArgs(const DataFolder& data, const std::string& services,
                                  const std::string& size = "1280x720") {
    auto args = gameArgs(data);
    const std::vector<std::string> more = {
        "--scene",    "MainMenu",
        "--services", services,
        "--size",     size,
        "--clock",    std::to_string(LocalClock::fromDate(2026, 6, 21, 9, 0))};
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// Keeps trace order and repeats, so comparing the whole list also proves how many links were
// handed out.
std::vector<std::string> addresses(const json& events) {
    std::vector<std::string> out;
    for (const json& e : ControlClient::ofKind(events, "url")) out.push_back(e["address"]);
    return out;
}

// Can be polled before the button exists, since shown() is false for an object that is not there.
bool buttonReady(ControlClient& game) {
    return shown(game, "CrossPromoBtn");
}

// "1984" clicks PadKey1, PadKey9, PadKey8, PadKey4, then PadKeyOK. The caller advances the game
// afterwards to see the outcome.
void typeOnPad(ControlClient& game, const std::string& digits) {
    for (char d : digits) game.click(std::string("PadKey") + d);
    game.click("PadKeyOK");
}

}  // namespace

TEST(CrossPromoE2E, TheServedPanelOpensFromTheMenuAndAStoreLinkWaitsForTheGate) {
    // The order of these locals matters: they are destroyed in reverse, also when an ASSERT
    // returns early, so the game goes before its data folder and the server goes last.
    ServicesProcess services;
    ASSERT_TRUE(services.running());
    DataFolder data("crosspromo");
    ControlClient game(menuArgs(data, services.baseUrl()));
    ASSERT_TRUE(game.advanceUntil(buttonReady, 20.0)) << game.log();
    game.advance(1.5);  // slid in
    const json button = game.object("CrossPromoBtn");
    const json info = game.object("InfoBtn");
    // Right under the info button, clear of it.
    EXPECT_NEAR(button["x"].get<double>(), info["x"].get<double>(), 0.05);
    // World y grows upwards. With the info button at y = 5, this button must stand between 3.0 and
    // 3.8.
    EXPECT_LT(button["y"].get<double>(), info["y"].get<double>() - 1.2);
    EXPECT_GT(button["y"].get<double>(), info["y"].get<double>() - 2.0);
    // Kept: the description and one file per picture.
    int pictures = 0;
    // The iterator does not enter subfolders, so only pictures directly in the data folder count.
    for (const auto& e : std::filesystem::directory_iterator(data.path()))
        if (e.path().extension() == ".png") ++pictures;
    EXPECT_EQ(pictures, 31);
    EXPECT_TRUE(std::filesystem::exists(data.path() / "crosspromo.json"));

    game.click("CrossPromoBtn");
    game.advance(0.2);
    ASSERT_TRUE(shown(game, "Background"));
    for (const char* name :
         {"Background", "Header", "CrossPromoCloseBtn", "MainHeadline", "MainDownLoadBtn",
          "WhiteLine", "WhiteLineText", "IconBg0", "IconPicture0", "IconPicture11"}) {
        const json o = game.object(name);
        // The fallbacks here are the failing values, so a missing "drawn" or "sprite" key cannot
        // pass.
        EXPECT_TRUE(o.value("drawn", false)) << name;
        EXPECT_NE(o.value("sprite", ""), "") << name;
    }
    EXPECT_EQ(game.object("IconName0").value("text", ""), "Counting Pets");
    EXPECT_EQ(game.object("IconName11").value("text", ""), "Season Pets");
    if (const char* dir = std::getenv("WORDPETS_SCREENSHOTS"))
        game.screenshot(std::filesystem::path(dir) / "crosspromo-16x9.png");

    // Reading the trace empties it, so the checks below see only what happens from this tap on.
    game.trace();
    game.click("Icon1");
    game.advance(0.1);
    ASSERT_TRUE(shown(game, "ParentGatePanel"));
    typeOnPad(game, "2014");  // a child's year
    game.advance(0.7);
    EXPECT_TRUE(addresses(game.trace()).empty());
    EXPECT_TRUE(shown(game, "Background"));

    // The check after the refused year emptied the trace again, so the address found below can
    // only come from this second try.
    game.click("Icon1");
    game.advance(0.1);
    typeOnPad(game, "1984");
    game.advance(0.3);
    EXPECT_EQ(addresses(game.trace()),
              std::vector<std::string>{"https://store.example.com/apps/bedtime-pets"});

    game.click("CrossPromoCloseBtn");
    game.advance(0.1);
    // Holds whether closing hides the panel or removes it, as shown() is false for both.
    EXPECT_FALSE(shown(game, "Background"));
    EXPECT_TRUE(shown(game, "CrossPromoBtn"));
    EXPECT_EQ(game.quit(), 0);
}

TEST(CrossPromoE2E, EveryScreenShapeShowsTheWholePanel) {
    ServicesProcess services;
    ASSERT_TRUE(services.running());
    DataFolder data("crosspromo-shapes");
    // Both shapes share one data folder, so the second game starts with whatever the first one
    // left there.
    for (const auto& [size, tag] : std::vector<std::pair<std::string, std::string>>{
             {"1024x768", "4x3"}, {"1680x720", "21x9"}}) {
        SCOPED_TRACE(size);
        ControlClient game(menuArgs(data, services.baseUrl(), size));
        ASSERT_TRUE(game.advanceUntil(buttonReady, 20.0)) << game.log();
        game.advance(1.5);
        game.click("CrossPromoBtn");
        game.advance(0.2);
        ASSERT_TRUE(shown(game, "Background"));
        // Every control a finger needs is on the screen and takes its own tap.
        for (const char* name :
             {"CrossPromoCloseBtn", "MainDownLoadBtn", "Icon0", "Icon3", "Icon8", "Icon11"}) {
            // Uses send instead of click to have the answer at hand: a refused tap is reported
            // with its control's name and the loop goes on.
            const json answer = game.send(std::string("click ") + name);
            EXPECT_TRUE(answer.value("ok", false)) << name << ": " << answer.dump();
            game.advance(0.1);
            // Each turn must end as it began, with the panel open and no gate over it. The close
            // button shuts the panel, so it is reopened; the other controls bring up the gate,
            // which is closed again.
            if (std::string(name) != "CrossPromoCloseBtn") {
                game.click("ParentGateCloseBtn");
                game.advance(0.1);
            } else {
                game.click("CrossPromoBtn");
                game.advance(0.2);
            }
        }
        if (const char* dir = std::getenv("WORDPETS_SCREENSHOTS"))
            game.screenshot(std::filesystem::path(dir) / ("crosspromo-" + tag + ".png"));
        EXPECT_EQ(game.quit(), 0);
    }
}

TEST(CrossPromoE2E, WithoutTheServerNoButtonAppearsAndTheMenuStillWorks) {
    const std::string gone = ServicesProcess::stoppedBaseUrl();
    ASSERT_FALSE(gone.empty());
    DataFolder data("crosspromo-offline");
    ControlClient game(menuArgs(data, gone));
    // A fixed wait, because there is no event to wait for when the button is meant to stay away.
    game.advance(10);
    const json button = game.object("CrossPromoBtn");
    ASSERT_TRUE(button.is_object());
    // The button object exists but stays inactive. The fallback is true, so a missing "active" key
    // fails the check.
    EXPECT_FALSE(button.value("active", true));
    EXPECT_FALSE(std::filesystem::exists(data.path() / "crosspromo.json"));
    // Opening the info panel proves the menu still takes taps after the failed download.
    game.click("InfoBtn");
    game.advance(1.1);
    EXPECT_TRUE(shown(game, "InfoBackground"));
    EXPECT_EQ(game.quit(), 0);
}
