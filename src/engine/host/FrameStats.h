#pragma once
// CPU time per frame (input, world step and drawing; not the wait for vsync), summed up at
// exit so hitches show in benchmarks. The times go into a histogram of fixed size (buckets a
// half per cent wide, from a microsecond to a minute), so an hour of frames costs no more
// memory than a second: the median and 99th percentile are read from it to within a quarter
// of a per cent, the count and the maximum are exact.
#include <cstdint>
#include <string>
#include <vector>

namespace wp {

class FrameStats {
  public:
    void add(double ms);
    std::size_t count() const { return count_; }

    struct Summary {
        std::size_t count = 0;
        double median = 0, p99 = 0, max = 0;
    };
    Summary summary() const;
    // "frame-stats: count=... median_ms=... p99_ms=... max_ms=..."
    std::string line() const;

  private:
    // The value at a rank (1-based) of the sorted frames, as its bucket tells it.
    double atRank(std::size_t rank) const;

    std::vector<std::uint32_t> buckets_;  // made on the first frame
    std::size_t count_ = 0;
    double min_ = 0, max_ = 0;
};

}  // namespace wp
