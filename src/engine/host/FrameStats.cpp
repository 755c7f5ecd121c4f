/*
 * Boils the recorded frame times down to count, median, 99th percentile and maximum, and formats
 * them as one line; with no samples the figures stay zero.
 */
#include "engine/host/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace wp {

FrameStats::Summary FrameStats::summary() const {
    Summary s;
    s.count = samples_.size();
    if (samples_.empty()) return s;
    std::vector<double> v = samples_;
    std::sort(v.begin(), v.end());
    // Nearest rank: the smallest sample that at least p of all samples do not exceed.
    auto rank = [&](double p) {
        // With 150 samples, 148.5 rounds up to rank 149, index 148. Below 100 samples the p99
        // equals the maximum.
        const auto r = static_cast<std::size_t>(std::ceil(p * static_cast<double>(v.size())));
        return v[std::clamp<std::size_t>(r, 1, v.size()) - 1];
    };
    s.median = v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
    s.p99 = rank(0.99);
    s.max = v.back();
    return s;
}

std::string FrameStats::line() const {
    const Summary s = summary();
    char buf[160];
    std::snprintf(buf, sizeof buf, "frame-stats: count=%zu median_ms=%.3f p99_ms=%.3f max_ms=%.3f",
                  s.count, s.median, s.p99, s.max);
    return buf;
}

}  // namespace wp
