// Text contrast on every screen (see TextContrast.h for how a text is measured): the menus
// and their pop-ups, each tab of the grown-ups' area, the child chooser, the loading screen,
// each game at a question, the high five and the cross-promotion panel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/GameRun.h"
#include "e2e/PopBalloonPlay.h"
#include "e2e/ServicesProcess.h"
#include "e2e/TextContrast.h"

using namespace wp::e2e;
using namespace wp::e2e::contrast;

namespace {

TEST(ContrastRatio, MatchesKnownPairs) {
    struct Case {
        Rgb a, b;
        double ratio;
    };
    const Case cases[] = {
        {{0, 0, 0}, {255, 255, 255}, 21.0},       {{255, 255, 255}, {255, 255, 255}, 1.0},
        {{118, 118, 118}, {255, 255, 255}, 4.54},  // the lightest grey that passes on white
        {{255, 255, 255}, {0, 0, 255}, 8.59},     {{255, 0, 0}, {255, 255, 255}, 4.0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(contrastRatio(c.a, c.b), c.ratio, 0.01);
        EXPECT_NEAR(contrastRatio(c.b, c.a), c.ratio, 0.01);
    }
}

void typeOnPad(ControlClient& game, const std::string& digits) {
    for (char d : digits) game.click(std::string("PadKey") + d);
    game.click("PadKeyOK");
}

std::vector<std::string> menuArgs(const DataFolder& data, const char* size) {
    auto args = fixedClockArgs(data);
    args.insert(args.end(), {"--size", size});
    return args;
}

// Each screen at 4:3, 16:9 and 21:9: a wider screen shows more of what is behind.
class ContrastE2E : public ::testing::TestWithParam<const char*> {};
INSTANTIATE_TEST_SUITE_P(Shapes, ContrastE2E,
                         ::testing::Values("1024x768", "1280x720", "1680x720"));

// From the main menu, one touch after another; a step with a name is a screen to check
// (only inside `under`, when it is a pop-up).
struct Step {
    const char* click;
    double wait;
    const char* where = nullptr;
    const char* under = "";
};
const Step kMenuWalk[] = {
    {"InfoBtn", 1.0, "the info panel", "InfoCanvas/"},
    {"RateUsBtn", 1.0, "the rating prompt", "RateCanvas/"},
    {"RateCloseBtn", 1.0},
    {"InfoCloseBtn", 1.0},
    {"GrownUpsBtn", 1.0, "the parent gate", "ParentGate/"},
    {"ParentGateCloseBtn", 1.0},
    {"StickerBtn", 3.0, "the sticker book"},
    {"homeBtn", 3.0},
    {"SettingsBtn", 3.0, "the settings"},
    {"homeBtn", 3.0},
    {"PlayBtn", 3.0, "the games menu"},
};

}  // namespace

TEST_P(ContrastE2E, TheMenusAndTheirPopUps) {
    DataFolder data("contrast");
    {
        ControlClient first(menuArgs(data, GetParam()));
        first.advance(2.0);
        expectReadable(first, "the pet choice");
        first.quit();
    }
    ControlClient game(menuArgs(data, GetParam()));
    game.advance(2.5);
    expectReadable(game, "the main menu");
    for (const Step& step : kMenuWalk) {
        game.click(step.click);
        game.advance(step.wait);
        if (step.where) expectReadable(game, step.where, step.under);
    }
    EXPECT_EQ(game.quit(), 0);
}

TEST_P(ContrastE2E, EveryTabOfTheGrownUpsAreaAndTheChildChooser) {
    DataFolder data("contrast");
    firstRun(menuArgs(data, GetParam()));
    {
        ControlClient game(menuArgs(data, GetParam()));
        game.advance(2.5);
        game.click("GrownUpsBtn");
        game.advance(1.0);
        typeOnPad(game, "1984");
        ASSERT_TRUE(game.advanceUntil(
            [](ControlClient& g) { return g.object("ProgressPanel").is_object(); }, 10.0));
        game.advance(1.0);
        for (const char* tab : {"ProgressTab", "SoundTab", "VoiceTab", "AdvertsTab", "PlayTab",
                                "MyWordsTab", "ChildrenTab"}) {
            game.click(tab);
            game.advance(0.5);
            expectReadable(game, tab);
        }
        // A word of the family's, with its row and the message that it was added.
        game.click("MyWordsTab");
        game.advance(0.3);
        game.click("WordInput");
        game.expectOk("text mia");
        game.click("AddWordBtn");
        game.advance(0.5);
        expectReadable(game, "MyWordsTab with a word");
        game.click("ChildrenTab");
        game.advance(0.5);
        // A second child, so the next start asks who is playing.
        game.click("ChildNameField");
        game.expectOk("text Sam");
        game.click("AddChildBtn");
        game.advance(0.5);
        expectReadable(game, "ChildrenTab with two");
        // With two children the Voice tab asks whose the recordings are.
        game.click("VoiceTab");
        game.advance(0.5);
        expectReadable(game, "VoiceTab with two");
        game.click("ProgressTab");
        game.advance(0.5);
        game.click("ResetBtn");
        game.advance(0.5);
        expectReadable(game, "the reset question", "GrownUpsCanvas/ProgressPanel/ResetAsk/");
        EXPECT_EQ(game.quit(), 0);
    }
    ControlClient game(menuArgs(data, GetParam()));
    game.advance(2.5);
    expectReadable(game, "the child chooser");
    EXPECT_EQ(game.quit(), 0);
}

TEST_P(ContrastE2E, EveryGameAtAQuestion) {
    DataFolder data("contrast");
    firstRun(menuArgs(data, GetParam()));
    for (int number = 1; number <= 6; ++number) {
        const std::string where = "game " + std::to_string(number);
        SCOPED_TRACE(where);
        ControlClient game(menuArgs(data, GetParam()));
        game.advance(2.0);
        game.click("PlayBtn");
        game.advance(2.5);
        game.click("GameBtn" + std::to_string(number));
        if (number == 1) {
            game.advance(0.2);
            expectReadable(game, "the loading screen", "LoadingCanvas/");
        }
        game.advance(7.0);
        expectReadable(game, where);
        game.quit();
    }
}

TEST_P(ContrastE2E, TheCrossPromotionPanel) {
    ServicesProcess services;
    ASSERT_TRUE(services.running());
    DataFolder data("contrast");
    auto args = menuArgs(data, GetParam());
    args.insert(args.end(), {"--scene", "MainMenu", "--services", services.baseUrl()});
    ControlClient game(args);
    ASSERT_TRUE(
        game.advanceUntil([](ControlClient& g) { return shown(g, "CrossPromoBtn"); }, 20.0));
    game.advance(1.5);
    game.click("CrossPromoBtn");
    game.advance(1.0);
    expectReadable(game, "the cross-promotion panel", "CrossPromo/");
    EXPECT_EQ(game.quit(), 0);
}

TEST_P(ContrastE2E, TheHighFive) {
    using namespace wp::e2e::popballoon;
    DataFolder data("contrast");
    firstRun(menuArgs(data, GetParam()));
    ControlClient game(menuArgs(data, GetParam()));
    TraceLog run{game};
    ASSERT_TRUE(intoPopBalloon(game));
    for (int answer = 0; answer < 6; ++answer) {
        ASSERT_TRUE(game.advanceUntil(balloonsUp, 10.0));
        run.pull();
        const nlohmann::json objects = game.objects();
        ASSERT_TRUE(tapBalloon(game, objects, balloonShowing(objects, spokenWord(run.events))));
        game.advance(answer < 5 ? 3.1 : 4.5);  // the sixth ends in the high five, down at 3 s
    }
    ASSERT_TRUE(shown(game, "Comment"));
    expectReadable(game, "the high five", "HighFiveCanvas/");
    EXPECT_EQ(game.quit(), 0);
}
