#pragma once
// The local date and time as a tick count: 100 ns units since midnight of 1 January of year 1,
// local time. The game seeds its random generator from it.
//
// The source is the system clock unless one is set: tests fix it, and the headless host
// follows the world's virtual time from the start given with --clock (followWorld).
#include <cstdint>
#include <functional>

namespace wp {

class LocalClock {
  public:
    static constexpr std::int64_t kTicksPerSecond = 10'000'000;
    // Ticks at midnight of 1 January 1970.
    static constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;
    // The last tick of 31 December 9999, the last day the game shows as a date: a clock
    // that follows the world stops there rather than running past what a tick count holds.
    static constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;

    using Source = std::function<std::int64_t()>;

    static std::int64_t ticks();

    // Replaces the source; an empty one goes back to the system clock.
    static void setSource(Source source);
    static void useSystem() { setSource({}); }
    // Stands still at `ticks`.
    static void fix(std::int64_t ticks);
    // `startTicks` plus the current World's time (startTicks while there is no World), at
    // most kMaxTicks.
    static void followWorld(std::int64_t startTicks);

    // The system's local time now.
    static std::int64_t systemTicks();
    // Ticks of a local date and time (proleptic Gregorian calendar, year 1 to 9999).
    static std::int64_t fromDate(int year, int month, int day, int hour = 0, int minute = 0,
                                 int second = 0);
    // The calendar year of a tick count (1 for counts before year 1 begins).
    static int yearOf(std::int64_t ticks);
};

}  // namespace wp
