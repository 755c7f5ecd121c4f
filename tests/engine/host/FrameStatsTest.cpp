#include <gtest/gtest.h>

#include "engine/host/FrameStats.h"

using namespace wp;

TEST(FrameStatsTest, MedianNinetyNinthPercentileAndMaximum) {
    FrameStats s;
    EXPECT_EQ(s.line(), "frame-stats: count=0 median_ms=0.000 p99_ms=0.000 max_ms=0.000");
    // 1..200 ms in a scrambled order: the 99th percentile is the 198th smallest. The
    // histogram tells values to within a quarter of a per cent; the maximum is exact.
    for (int i = 0; i < 200; ++i) s.add(double((i * 37) % 200 + 1));
    auto sum = s.summary();
    EXPECT_EQ(sum.count, 200u);
    EXPECT_NEAR(sum.median, 100.5, 100.5 * 0.003);
    EXPECT_NEAR(sum.p99, 198, 198 * 0.003);
    EXPECT_DOUBLE_EQ(sum.max, 200);

    // One hitch among few frames is the 99th percentile; a single frame is itself.
    FrameStats few;
    for (double v : {1.0, 1.0, 1.0, 50.0}) few.add(v);
    EXPECT_NEAR(few.summary().p99, 50, 50 * 0.003);
    EXPECT_NEAR(few.summary().median, 1, 0.003);
    FrameStats one;
    one.add(0.25);
    EXPECT_EQ(one.line(), "frame-stats: count=1 median_ms=0.250 p99_ms=0.250 max_ms=0.250");

    // Frames from a microsecond to over a minute all count, at the ends of the scale.
    FrameStats wide;
    for (double v : {0.0, 0.0004, 0.02, 3.0, 90000.0}) wide.add(v);
    EXPECT_EQ(wide.summary().count, 5u);
    EXPECT_NEAR(wide.summary().median, 0.02, 0.02 * 0.003);
    EXPECT_DOUBLE_EQ(wide.summary().max, 90000);
}

// An hour of frames keeps the same summary memory as a second's: the figures of a long run
// stay right.
TEST(FrameStatsTest, AnHourOfFramesIsSummedUpInFixedSpace) {
    FrameStats s;
    const std::size_t frames = 60 * 60 * 60;
    for (std::size_t i = 0; i < frames; ++i) s.add(i % 100 == 0 ? 40.0 : 2.0 + double(i % 7) * 0.1);
    const auto sum = s.summary();
    EXPECT_EQ(sum.count, frames);
    EXPECT_NEAR(sum.median, 2.3, 2.3 * 0.003);
    EXPECT_NEAR(sum.p99, 2.6, 2.6 * 0.003);
    EXPECT_DOUBLE_EQ(sum.max, 40);
}
