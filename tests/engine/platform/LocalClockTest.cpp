/*
 * Checks how calendar dates become tick counts and back to years, and where the clock takes its
 * time from: the system, a fixed count, a World's virtual time or a given function. Ten million
 * ticks make a second, and tick 0 is the start of year 1. The source is set through static calls
 * and outlives the test that chose it, so the fixture puts the system clock back after each one.
 */
#include "engine/platform/LocalClock.h"

#include <gtest/gtest.h>

#include <ctime>

#include "engine/core/Log.h"
#include "engine/core/World.h"

using namespace wp;

namespace {

struct LocalClockTest : ::testing::Test {
    // Runs after a failed assertion too, so a fixed or World-following clock never reaches the
    // next test.
    void TearDown() override { LocalClock::useSystem(); }
};

TEST_F(LocalClockTest, TicksOfKnownDates) {
    struct Case {
        int y, mo, d, h, mi, s;
        long long ticks;
    };
    // 1 March of year 1 is 59 days in, at 864,000,000,000 ticks a day: 50,976,000,000,000.
    const Case cases[] = {
        {1, 1, 1, 0, 0, 0, 0LL},
        {1, 3, 1, 0, 0, 0, 50976000000000LL},
        {1970, 1, 1, 0, 0, 0, 621355968000000000LL},
        {2000, 1, 1, 0, 0, 0, 630822816000000000LL},
        {2024, 2, 29, 13, 45, 30, 638448111300000000LL},
        {9999, 12, 31, 23, 59, 59, 3155378975990000000LL},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LocalClock::fromDate(c.y, c.mo, c.d, c.h, c.mi, c.s), c.ticks)
            << c.y << "-" << c.mo << "-" << c.d;
    LogCapture log;
    // A bad date gives 0, which is also the right answer for the first day of year 1; only the log
    // line tells them apart.
    EXPECT_EQ(LocalClock::fromDate(2024, 13, 1), 0);
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(LocalClockTest, TheYearOfATickCount) {
    struct Case {
        long long ticks;
        int year;
    };
    const Case cases[] = {
        {0LL, 1},
        {621355968000000000LL - 1, 1969},  // the last tick of 1969
        {621355968000000000LL, 1970},
        {638448111300000000LL, 2024},
        {LocalClock::fromDate(2026, 12, 31, 23, 59, 59), 2026},
        {LocalClock::fromDate(2027, 1, 1), 2027},
        {3155378975990000000LL, 9999},
        {-5LL, 1},
    };
    for (const auto& c : cases) EXPECT_EQ(LocalClock::yearOf(c.ticks), c.year) << c.ticks;
}

TEST_F(LocalClockTest, SystemTicksAreTheLocalWallClock) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm counts years from 1900 and months from 0, while fromDate takes both as written.
    const long long expected =
        LocalClock::fromDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                             local.tm_min, local.tm_sec);
    const long long ticks = LocalClock::ticks();
    // Same second, give or take the moment between the two readings.
    EXPECT_GE(ticks, expected);
    EXPECT_LT(ticks, expected + 5 * LocalClock::kTicksPerSecond);
}

TEST_F(LocalClockTest, FixedAndFollowingTheWorldsVirtualTime) {
    const long long start = 638448111300000000LL;
    LocalClock::fix(start);
    EXPECT_EQ(LocalClock::ticks(), start);

    LocalClock::followWorld(start);
    EXPECT_EQ(LocalClock::ticks(), start) << "no World yet: the start";
    // The World is made after followWorld, so the clock has to find it when it is read. Its 2.5
    // seconds then add 25,000,000 ticks.
    World world;
    world.advance(2.5);
    EXPECT_EQ(LocalClock::ticks(), start + 25'000'000);
    LocalClock::setSource([] { return 42LL; });
    EXPECT_EQ(LocalClock::ticks(), 42);
}

TEST_F(LocalClockTest, AClockFollowingTheWorldStopsAtTheLastTickOf9999) {
    const long long last = 3'155'378'975'999'999'999LL;
    // fromDate stops at whole seconds; 9,999,999 more ticks fill the last one.
    EXPECT_EQ(LocalClock::fromDate(9999, 12, 31, 23, 59, 59) + 9'999'999, last);
    World world;
    // One second on from half a second before the end would overshoot by 5,000,000 ticks, and from
    // the end itself by a whole second; both must stop at the end.
    for (long long start : {last - 5'000'000, last}) {
        LocalClock::followWorld(start);
        world.advance(1.0);
        EXPECT_EQ(LocalClock::ticks(), last);
        EXPECT_EQ(LocalClock::yearOf(LocalClock::ticks()), 9999);
    }
}

}  // namespace
