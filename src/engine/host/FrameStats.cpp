#include "engine/host/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace wp {

namespace {
constexpr double kLowestMs = 0.001;
constexpr double kRatio = 1.005;  // one bucket's upper edge over its lower
const double kLogRatio = std::log(kRatio);
// Buckets up to a minute; anything longer lands in the last one.
const std::size_t kBuckets = std::size_t(std::ceil(std::log(60000.0 / kLowestMs) / kLogRatio)) + 1;

std::size_t bucketOf(double ms) {
    if (!(ms > kLowestMs)) return 0;
    return std::min(kBuckets - 1, std::size_t(std::log(ms / kLowestMs) / kLogRatio));
}
}  // namespace

void FrameStats::add(double ms) {
    if (buckets_.empty()) buckets_.assign(kBuckets, 0);
    ++buckets_[bucketOf(ms)];
    min_ = count_ == 0 ? ms : std::min(min_, ms);
    max_ = count_ == 0 ? ms : std::max(max_, ms);
    ++count_;
}

double FrameStats::atRank(std::size_t rank) const {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < buckets_.size(); ++i) {
        seen += buckets_[i];
        if (seen >= rank) {
            // The bucket's middle (on the log scale), within what was seen at all.
            const double mid = kLowestMs * std::pow(kRatio, double(i) + 0.5);
            return std::clamp(mid, min_, max_);
        }
    }
    return max_;
}

FrameStats::Summary FrameStats::summary() const {
    Summary s;
    s.count = count_;
    if (count_ == 0) return s;
    // Nearest rank: the smallest value that at least p of all frames do not exceed.
    auto rank = [&](double p) {
        const auto r = static_cast<std::size_t>(std::ceil(p * static_cast<double>(count_)));
        return std::clamp<std::size_t>(r, 1, count_);
    };
    s.median =
        count_ % 2 ? atRank(count_ / 2 + 1) : (atRank(count_ / 2) + atRank(count_ / 2 + 1)) / 2;
    s.p99 = atRank(rank(0.99));
    s.max = max_;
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
