#include "engine/platform/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <set>
#include <vector>

using namespace wp;

namespace {

TEST(RandomTest, IntegerDrawsStayInsideMinToMaxExcludingMax) {
    struct Case {
        int min, max;
    };
    const Case cases[] = {
        {0, 4}, {1, 100}, {-3, 2}, {0, 2}, {INT_MIN, INT_MIN + 3}, {INT_MAX - 2, INT_MAX}};
    Random::initState(7);
    for (const auto& c : cases) {
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            const int v = Random::range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.max);
            seen.insert(v);
        }
        if (static_cast<long long>(c.max) - c.min <= 100) {
            EXPECT_EQ(seen.size(), static_cast<size_t>(c.max - c.min))
                << "every value of [" << c.min << ", " << c.max << ") comes up";
        }
    }
    // The whole int range works without overflow.
    for (int i = 0; i < 100; ++i) ASSERT_LT(Random::range(INT_MIN, INT_MAX), INT_MAX);
    EXPECT_EQ(Random::range(5, 5), 5);
    EXPECT_EQ(Random::range(9, 3), 9);
}

TEST(RandomTest, FloatDrawsStayInsideTheirRange) {
    Random::initState(11);
    float lo = 1, hi = 0;
    for (int i = 0; i < 5000; ++i) {
        const float v = Random::value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LT(v, 1.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        const float r = Random::range(-2.5f, 2.5f);
        ASSERT_GE(r, -2.5f);
        ASSERT_LT(r, 2.5f);
    }
    EXPECT_LT(lo, 0.01f);
    EXPECT_GT(hi, 0.99f);
    EXPECT_EQ(Random::range(1.5f, 1.5f), 1.5f);
}

TEST(RandomTest, ASeedGivesTheSameDrawsOnEveryRunAndMachine) {
    auto draws = [](int seed, int max) {
        Random::initState(seed);
        std::vector<int> out;
        for (int i = 0; i < 8; ++i) out.push_back(Random::range(0, max));
        return out;
    };
    // Pinned values, worked out apart from this code from the xorshift128 recurrence and its
    // seeding: a change of generator would change every question a seed stands for.
    EXPECT_EQ(draws(42, 100), (std::vector<int>{94, 68, 39, 61, 43, 41, 73, 58}));
    // A seed taken from clock ticks, as questions do (low 32 bits, negative here).
    EXPECT_EQ(draws(-1316079360, 6), (std::vector<int>{2, 1, 4, 0, 1, 1, 1, 1}));
    EXPECT_EQ(draws(42, 100), draws(42, 100));
    EXPECT_NE(draws(42, 100), draws(43, 100));
}

}  // namespace
