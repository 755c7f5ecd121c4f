#include <gtest/gtest.h>

#include "engine/host/FrameStats.h"

using namespace wp;

TEST(FrameStatsTest, MedianNinetyNinthPercentileAndMaximum) {
    FrameStats s;
    EXPECT_EQ(s.line(), "frame-stats: count=0 median_ms=0.000 p99_ms=0.000 max_ms=0.000");
    // 1..200 ms in a scrambled order: the 99th percentile is the 198th smallest.
    for (int i = 0; i < 200; ++i) s.add(double((i * 37) % 200 + 1));
    auto sum = s.summary();
    EXPECT_EQ(sum.count, 200u);
    EXPECT_DOUBLE_EQ(sum.median, 100.5);
    EXPECT_DOUBLE_EQ(sum.p99, 198);
    EXPECT_DOUBLE_EQ(sum.max, 200);
    EXPECT_EQ(s.line(), "frame-stats: count=200 median_ms=100.500 p99_ms=198.000 max_ms=200.000");

    // One hitch among few frames is the 99th percentile.
    FrameStats few;
    for (double v : {1.0, 1.0, 1.0, 50.0}) few.add(v);
    EXPECT_DOUBLE_EQ(few.summary().p99, 50);
    EXPECT_DOUBLE_EQ(few.summary().median, 1);
}
