/*
 * Turns wall-clock or virtual time into a local-time tick count and converts between ticks and
 * calendar dates. ticks() asks one shared source, which setSource() replaces and which falls back
 * to systemTicks() while empty; fix() and followWorld() merely install small closures there. Dates
 * pass through a day count relative to 1970, then through kUnixEpochTicks. Nothing here locks the
 * shared source.
 */
#include "engine/platform/LocalClock.h"

#include <algorithm>

#include <chrono>
#include <cmath>
#include <ctime>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace wp {

namespace {

LocalClock::Source& source() {
    static LocalClock::Source s;
    return s;
}

// Days from 1970-01-01 to a civil date (proleptic Gregorian).
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, so a leap day falls at the end and month lengths need no
    // table. For 1970-01-01, y becomes 1969, era 4, yoe 369, doy 306 and doe 135080, and 4 *
    // 146097 + 135080 - 719468 gives 0.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// The year of a day counted from 1970-01-01 (proleptic Gregorian).
std::int64_t yearFromDays(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    // January and February belong to the previous March-based year, so they add one back.
    return static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2);
}

}  // namespace

std::int64_t LocalClock::ticks() {
    return source() ? source()() : systemTicks();
}

void LocalClock::setSource(Source s) {
    source() = std::move(s);
}

void LocalClock::fix(std::int64_t t) {
    setSource([t] { return t; });
}

void LocalClock::followWorld(std::int64_t startTicks) {
    setSource([startTicks] {
        if (!World::exists()) return startTicks;
        const double seconds = World::current().clock().time();
        // Capped while still a double, since llround has no usable result beyond the 64-bit range.
        const double passed = std::min(seconds * kTicksPerSecond, double(kMaxTicks));
        const auto ticks = static_cast<std::int64_t>(std::llround(passed));
        // Compared by subtraction because startTicks + ticks could overflow before a check saw it.
        return startTicks >= kMaxTicks - ticks ? kMaxTicks : startTicks + ticks;
    });
}

std::int64_t LocalClock::systemTicks() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t secs = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&secs, &local);
    const auto sinceEpoch = duration_cast<nanoseconds>(now.time_since_epoch()).count();
    // to_time_t may round; take the sub-second part against the whole seconds it gave.
    const std::int64_t subTicks =
        (sinceEpoch - static_cast<std::int64_t>(secs) * 1'000'000'000) / 100;
    // tm_gmtoff is the seconds east of UTC at that moment, so an offset of 3600 moves the count
    // one hour ahead.
    return kUnixEpochTicks + (static_cast<std::int64_t>(secs) + local.tm_gmtoff) * kTicksPerSecond +
           subTicks;
}

std::int64_t LocalClock::fromDate(int year, int month, int day, int hour, int minute, int second) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31) {
        Log::write("LocalClock: no such date " + std::to_string(year) + "-" +
                   std::to_string(month) + "-" + std::to_string(day) + "; using 1 January 1");
        return 0;
    }
    const std::int64_t days =
        daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    const std::int64_t secs = days * 86400 + hour * 3600 + minute * 60 + second;
    return kUnixEpochTicks + secs * kTicksPerSecond;
}

int LocalClock::yearOf(std::int64_t t) {
    if (t < 0) return 1;
    constexpr std::int64_t kTicksPerDay = kTicksPerSecond * 86400;
    // Division truncates towards zero, so a negative remainder takes one more day off: one tick
    // before 1970 gives day -1, in 1969, not day 0.
    const std::int64_t days =
        (t - kUnixEpochTicks) / kTicksPerDay - ((t - kUnixEpochTicks) % kTicksPerDay < 0 ? 1 : 0);
    return static_cast<int>(yearFromDays(days));
}

}  // namespace wp
