/*
 * Counts frame times in a histogram and reads percentiles back by walking it from the fastest
 * bucket. BucketOf and UpperEdgeMs must describe the same edges.
 */
#include "platform/app/FrameTimeStats.hpp"

#include <algorithm>
#include <cmath>

int FrameTimeStats::BucketOf(double ms) {
    // The division can round a time just under the limit up to 10000, which is already the first
    // coarse bucket.
    if (ms < FineLimitMs) return std::min(FineBuckets - 1, static_cast<int>(std::floor(ms / BucketMs)));
    const double step = std::floor(std::log(ms / FineLimitMs) / std::log(CoarseGrowth));
    // For 101.5 ms the step is 1, so bucket 10001, whose upper edge is 102.01 ms.
    return step >= CoarseBuckets - 1 ? BucketCount - 1 : FineBuckets + static_cast<int>(step);
}

double FrameTimeStats::UpperEdgeMs(int bucket) {
    if (bucket < FineBuckets) return (bucket + 1) * BucketMs;
    return FineLimitMs * std::pow(CoarseGrowth, bucket - FineBuckets + 1);
}

void FrameTimeStats::Add(double totalMs) {
    // A non-finite time counts as a frame of 0 ms, since it would spoil the sum for good.
    const double ms = std::isfinite(totalMs) ? std::max(totalMs, 0.0) : 0.0;
    ++buckets[static_cast<std::size_t>(BucketOf(ms))];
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
        // A single frame of 5.003 ms lies in the bucket ending at 5.01, and the cap returns 5.003.
        return i == BucketCount - 1 ? maxMs : std::min(maxMs, UpperEdgeMs(i));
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
