#include "cycle/GameRules.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/Log.h"

namespace wp {
namespace {

// A row that would clash with the registry, or says nothing usable, is left out with a line
// that names it and why; the registry is as it was.
TEST(GameRulesTest, ARowThatClashesOrIsIncompleteIsLeftOutWithALogLine) {
    const GameRules* taken = GameRules::listed().front();
    struct Case {
        const char* what;
        GameRules row;
        const char* why;
    };
    const Case cases[] = {
        {"no key", GameRules{.gameNumber = 90}, "no game key"},
        {"a key taken", GameRules{.key = taken->key, .gameNumber = 91}, "that key"},
        {"a number taken", GameRules{.key = "clash", .gameNumber = taken->gameNumber}, "taken"},
        {"an extra number taken",
         GameRules{.key = "clash", .gameNumber = 92, .alsoNumbers = {taken->gameNumber}}, "taken"},
        {"its own number twice", GameRules{.key = "twice", .gameNumber = 93, .alsoNumbers = {93}},
         "93 is taken"},
        {"a number below the range", GameRules{.key = "low", .gameNumber = -1}, "not 0 to 99"},
        {"a number above the range", GameRules{.key = "high", .gameNumber = 100}, "not 0 to 99"},
    };
    const std::size_t before = GameRules::all().size();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        EXPECT_FALSE(GameRules::add(c.row));
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.contains("is left out")) << log.lines()[0];
        EXPECT_TRUE(log.contains(c.why)) << log.lines()[0];
    }
    EXPECT_EQ(GameRules::all().size(), before);
    EXPECT_EQ(GameRules::find("clash"), nullptr);
    EXPECT_EQ(GameRules::forNumber(92), nullptr);
}

// The games' own rows: one game per number, the menu's games in number order, and every
// number (extra ones too) leads back to its row.
TEST(GameRulesTest, TheGamesRowsTakeDifferentNumbersAndListInNumberOrder) {
    const auto rows = GameRules::all();
    ASSERT_FALSE(rows.empty());
    std::set<int> numbers;
    std::set<std::string_view> keys;
    for (const GameRules* r : rows) {
        EXPECT_TRUE(keys.insert(r->key).second) << r->key;
        EXPECT_TRUE(numbers.insert(r->gameNumber).second) << r->key;
        EXPECT_EQ(GameRules::find(r->key), r);
        EXPECT_EQ(GameRules::forNumber(r->gameNumber), r);
        for (int n : r->alsoNumbers) {
            EXPECT_TRUE(numbers.insert(n).second) << r->key << " " << n;
            EXPECT_EQ(GameRules::forNumber(n), r);
        }
    }
    const auto listed = GameRules::listed();
    for (std::size_t i = 1; i < listed.size(); ++i)
        EXPECT_LT(listed[i - 1]->gameNumber, listed[i]->gameNumber);
    for (const GameRules* r : listed) {
        EXPECT_GE(r->gameNumber, 1);
        EXPECT_FALSE(r->nameClip.empty()) << r->key;
        EXPECT_FALSE(r->menuPicture.empty()) << r->key;
    }
}

}  // namespace
}  // namespace wp
