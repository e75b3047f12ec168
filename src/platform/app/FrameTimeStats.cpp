#include "platform/app/FrameTimeStats.hpp"

#include <algorithm>
#include <cmath>

void FrameTimeStats::Add(double totalMs) {
    const double ms = std::isfinite(totalMs) ? std::max(totalMs, 0.0) : 0.0;
    const double slot = std::floor(ms / BucketMs);
    const int bucket = slot >= BucketCount - 1 ? BucketCount - 1 : static_cast<int>(slot);
    ++buckets[static_cast<std::size_t>(bucket)];
    ++frames;
    sumMs += ms;
    maxMs = std::max(maxMs, ms);
}

double FrameTimeStats::Quantile(double fraction) const {
    // The nearest-rank quantile: the smallest time at or below which that share of frames lie.
    const auto rank = static_cast<std::int64_t>(std::ceil(fraction * static_cast<double>(frames)));
    std::int64_t seen = 0;
    for (int i = 0; i < BucketCount; ++i) {
        seen += buckets[static_cast<std::size_t>(i)];
        if (seen < std::max<std::int64_t>(rank, 1)) continue;
        return i == BucketCount - 1 ? maxMs : std::min(maxMs, (i + 1) * BucketMs);
    }
    return maxMs;
}

FrameTimeStats::Summary FrameTimeStats::Summarise() const {
    Summary s;
    s.frames = frames;
    if (frames == 0) return s;
    s.meanMs = sumMs / static_cast<double>(frames);
    s.p50Ms = Quantile(0.50);
    s.p90Ms = Quantile(0.90);
    s.p99Ms = Quantile(0.99);
    s.maxMs = maxMs;
    return s;
}
