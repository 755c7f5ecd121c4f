// Stickers through the real binary: a spelling word ends in the high five, which earns the
// first sticker; the sticker book shows it on its shelf with the rest still grey; a drag puts
// it on the picture, and after a restart it stands where it was put and can be moved.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/ControlClient.h"
#include "e2e/GameRun.h"
#include "e2e/SpellingWord.h"

using nlohmann::json;
using wp::e2e::ControlClient;
using wp::e2e::DataFolder;
using wp::e2e::gameArgs;

namespace {

// The menu of a later run, then the sticker book through its button.
void openBook(ControlClient& game) {
    game.advance(2.0);
    game.click("StickerBtn");
    ASSERT_TRUE(
        game.advanceUntil([](ControlClient& g) { return !g.object("Book").is_null(); }, 10));
    game.advance(0.5);
}

int countNamed(ControlClient& game, const std::string& name) {
    int n = 0;
    for (const json& o : game.objects())
        if (o.value("name", "") == name && o.value("active", false)) ++n;
    return n;
}

}  // namespace

TEST(StickerBookEndToEnd, AHighFiveEarnsAStickerThatADragPutsInTheBookForGood) {
    DataFolder data("stickers");
    std::vector<std::string> args = gameArgs(data);
    {
        ControlClient first(args);  // the first run goes by the pet choice
        first.advance(0.5);
        first.quit();
    }
    args.insert(args.end(), {"--clock", "638400000000000000"});
    {
        ControlClient game(args);
        game.advance(2.0);
        game.click("PlayBtn");
        game.advance(2.0);
        game.click("GameBtn5");
        ASSERT_TRUE(wp::e2e::spellWord(game));
        // The high five comes 7.5 s after the last letter and shows the sticker it earned.
        ASSERT_TRUE(game.advanceUntil(
            [](ControlClient& g) {
                for (const json& e : ControlClient::ofKind(g.trace(), "message"))
                    if (e.value("type", "") == "highFiveDropDown") return true;
                return false;
            },
            20));
        EXPECT_EQ(game.object("StickerEarned")["sprite"], "pictures/stickers/star-gold");
        EXPECT_EQ(game.quit(), 0);
    }
    const double x = 3.4, y = 5.1;
    {
        ControlClient game(args);
        openBook(game);
        const json tray = game.object("Tray0");
        ASSERT_FALSE(tray.is_null());
        EXPECT_EQ(tray["sprite"], "pictures/stickers/star-gold");
        EXPECT_TRUE(tray["touchable"].get<bool>());
        EXPECT_TRUE(game.object("Tray1").is_null()) << "one sticker earned";
        const json locked = game.object("Locked1");
        ASSERT_FALSE(locked.is_null());
        EXPECT_EQ(locked["sprite"], "pictures/stickers/lion-locked");
        EXPECT_FALSE(locked["touchable"].get<bool>());

        // Let go over the shelf: it slides back and nothing is stuck.
        wp::e2e::drag(game, tray["x"], tray["y"], 8.5, 1.2);
        game.advance(0.5);
        EXPECT_EQ(countNamed(game, "StickerStarGold"), 0);

        wp::e2e::drag(game, tray["x"], tray["y"], x, y);
        game.advance(0.2);
        const json placed = game.object("StickerStarGold");
        ASSERT_FALSE(placed.is_null());
        EXPECT_NEAR(placed["x"].get<double>(), x, 1e-4);
        EXPECT_NEAR(placed["y"].get<double>(), y, 1e-4);
        EXPECT_EQ(countNamed(game, "StickerStarGold"), 1);
        EXPECT_FALSE(game.object("Tray0").is_null()) << "an earned sticker never runs out";
        EXPECT_EQ(game.quit(), 0);
    }
    {
        ControlClient game(args);
        openBook(game);
        const json placed = game.object("StickerStarGold");
        ASSERT_FALSE(placed.is_null()) << "kept in the book after a restart";
        EXPECT_NEAR(placed["x"].get<double>(), x, 1e-4);
        EXPECT_NEAR(placed["y"].get<double>(), y, 1e-4);
        EXPECT_EQ(countNamed(game, "StickerStarGold"), 1);

        // Still a sticker a finger can move: dragged over to the right, it stays there.
        ASSERT_TRUE(placed["touchable"].get<bool>());
        wp::e2e::drag(game, x, y, x + 3, y - 1);
        game.advance(0.2);
        const json moved = game.object("StickerStarGold");
        EXPECT_NEAR(moved["x"].get<double>(), x + 3, 1e-4);
        EXPECT_NEAR(moved["y"].get<double>(), y - 1, 1e-4);
        EXPECT_EQ(countNamed(game, "StickerStarGold"), 1);
        game.click("homeBtn");
        ASSERT_TRUE(game.advanceUntil(
            [](ControlClient& g) { return !g.object("StickerBtn").is_null(); }, 10));
        EXPECT_EQ(game.quit(), 0);
    }
}
