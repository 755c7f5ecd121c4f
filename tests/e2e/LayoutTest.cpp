// Every screen a child sees, at 4:3, 16:9 and 21:9: no two things that take touches overlap,
// and nothing of a game is drawn over the home button, the repeat button or the score.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "e2e/GameRun.h"

using nlohmann::json;
using wp::e2e::ControlClient;
using wp::e2e::DataFolder;

namespace {

struct Box {
    std::string name;
    double x0, y0, x1, y1;
};

// The components that act on a touch; an enabled collider alone (a backdrop's, a face of a
// card that is turned away) takes nothing from the child.
const std::set<std::string> kTouchHandlers = {
    "TouchButton", "Button",     "Toggle",          "InputField",  "NewTouch",
    "BingoTouch",  "DragScript", "TouchFlashCards", "TraySticker", "PlacedSticker",
};
// The buttons and the score that stand on every game screen.
const std::set<std::string> kHeadsUp = {"homeBtn", "RepeatBtn", "ScoreBg"};

bool handlesTouch(const json& o) {
    for (const auto& c : o["components"])
        if (kTouchHandlers.contains(c.get<std::string>())) return true;
    return false;
}

std::optional<Box> boxOf(const json& o, const char* key) {
    if (!o.contains(key) || !o[key].is_array()) return std::nullopt;
    const auto& b = o[key];
    Box box{o["name"].get<std::string>(), b[0], b[1], b[2], b[3]};
    if (box.x1 - box.x0 <= 1e-3 || box.y1 - box.y0 <= 1e-3) return std::nullopt;  // turned away
    return box;
}

// Overlap deeper than a hair (edges that meet are fine).
bool overlap(const Box& a, const Box& b) {
    constexpr double kHair = 0.02;
    return std::min(a.x1, b.x1) - std::max(a.x0, b.x0) > kHair &&
           std::min(a.y1, b.y1) - std::max(a.y0, b.y0) > kHair;
}

// What overlaps on the screen as it is now.
std::vector<std::string> overlaps(ControlClient& game) {
    std::vector<Box> touchable, headsUp, pieces;
    for (const json& o : game.objects()) {
        if (!o["active"].get<bool>()) continue;
        const std::string name = o["name"];
        // What is not drawn this frame (off the screen, hidden) cannot be aimed at.
        if (o["touchable"].get<bool>() && o["drawn"].get<bool>() && handlesTouch(o))
            if (auto b = boxOf(o, "box")) touchable.push_back(*b);
        if (!o["drawn"].get<bool>()) continue;
        if (kHeadsUp.contains(name)) {
            if (auto b = boxOf(o, "bounds")) headsUp.push_back(*b);
        } else if (o["layer"] == "Pieces" || name == "Picture") {
            if (auto b = boxOf(o, "bounds")) pieces.push_back(*b);
        }
    }
    std::vector<std::string> found;
    // A screen always has a button: without one the listing gave no boxes to compare.
    if (touchable.empty()) found.push_back("nothing that takes touches was found");
    for (std::size_t i = 0; i < touchable.size(); ++i)
        for (std::size_t j = i + 1; j < touchable.size(); ++j)
            if (overlap(touchable[i], touchable[j]))
                found.push_back(touchable[i].name + " and " + touchable[j].name +
                                " take the same touch");
    for (const Box& h : headsUp)
        for (const Box& p : pieces)
            if (h.name != p.name && overlap(h, p)) found.push_back(p.name + " covers " + h.name);
    return found;
}

struct Screen {
    const char* tag;
    const char* size;
};
const Screen kScreens[] = {{"4:3", "1024x768"}, {"16:9", "1280x720"}, {"21:9", "1680x720"}};

std::vector<std::string> args(const DataFolder& data, const Screen& screen) {
    auto a = wp::e2e::fixedClockArgs(data);
    a.insert(a.end(), {"--size", screen.size});
    return a;
}

void expectNoOverlap(ControlClient& game, const std::string& where) {
    const auto found = overlaps(game);
    std::string all;
    for (const auto& f : found) all += "\n  " + f;
    EXPECT_TRUE(found.empty()) << where << ":" << all;
}

}  // namespace

TEST(LayoutE2E, TheMenusAndTheStickerBookAtEveryAspect) {
    for (const Screen& screen : kScreens) {
        SCOPED_TRACE(screen.tag);
        DataFolder data("layout");
        {
            ControlClient first(args(data, screen));
            first.advance(2.0);
            expectNoOverlap(first, std::string("the pet choice at ") + screen.tag);
            first.quit();
        }
        ControlClient game(args(data, screen));
        game.advance(2.5);
        expectNoOverlap(game, std::string("the main menu at ") + screen.tag);
        game.click("PlayBtn");
        game.advance(3.0);
        expectNoOverlap(game, std::string("the games menu at ") + screen.tag);
        game.click("homeBtn");
        game.advance(3.0);
        game.click("StickerBtn");
        game.advance(3.0);
        ASSERT_TRUE(game.object("Book").is_object());
        expectNoOverlap(game, std::string("the sticker book at ") + screen.tag);
        EXPECT_EQ(game.quit(), 0);
    }
}

TEST(LayoutE2E, EveryGameAtEveryAspect) {
    const char* const names[] = {"",         "pop balloon", "first words", "bingo", "memory game",
                                 "spelling", "flash cards"};
    for (const Screen& screen : kScreens) {
        DataFolder data("layout");
        wp::e2e::firstRun(args(data, screen));
        for (int number = 1; number <= 6; ++number) {
            const std::string where = std::string(names[number]) + " at " + screen.tag;
            SCOPED_TRACE(where);
            ControlClient game(args(data, screen));
            game.advance(2.0);
            game.click("PlayBtn");
            game.advance(2.5);
            game.click("GameBtn" + std::to_string(number));
            // Every piece laid out and in its place (the balloons have risen).
            game.advance(7.0);
            ASSERT_TRUE(game.object("homeBtn").contains("bounds")) << "no drawn bounds listed";
            expectNoOverlap(game, where);
            game.quit();
        }
    }
}
