#pragma once
// CPU time per frame (input, world step and drawing; not the wait for vsync), summed up at
// exit so hitches show in benchmarks.
#include <string>
#include <vector>

namespace wp {

class FrameStats {
  public:
    void add(double ms) { samples_.push_back(ms); }
    std::size_t count() const { return samples_.size(); }

    struct Summary {
        std::size_t count = 0;
        double median = 0, p99 = 0, max = 0;
    };
    Summary summary() const;
    // "frame-stats: count=... median_ms=... p99_ms=... max_ms=..."
    std::string line() const;

  private:
    std::vector<double> samples_;
};

}  // namespace wp
