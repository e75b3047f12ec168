#pragma once

#include <array>
#include <cstdint>

// Mean, percentiles and maximum of the presented frames' total times (the report's
// frameTimes). Percentiles come from a fixed histogram, so adding a frame never
// allocates and an hour of play costs no more than a second: buckets of 0.01 ms up to
// 100 ms, where the frame-time goals lie, then buckets 1 % wider each up to ten minutes,
// so a loaded machine's slow frames keep their own percentiles instead of all reading as
// the slowest one. A percentile is exact to its bucket; the maximum and the mean are
// exact. Only frames beyond ten minutes share the last bucket, which reads as the maximum.
class FrameTimeStats {
public:
    static constexpr double BucketMs = 0.01;
    static constexpr int FineBuckets = 10000;
    static constexpr double FineLimitMs = BucketMs * FineBuckets;
    static constexpr double CoarseGrowth = 1.01;
    static constexpr int CoarseBuckets = 875;  // 100 ms * 1.01^875 is just over ten minutes
    static constexpr int BucketCount = FineBuckets + CoarseBuckets;

    struct Summary {
        std::int64_t frames = 0;
        double meanMs = 0.0;
        double p50Ms = 0.0;
        double p90Ms = 0.0;
        double p99Ms = 0.0;
        double maxMs = 0.0;
    };

    void Add(double totalMs);
    Summary Summarise() const;

private:
    static int BucketOf(double ms);
    static double UpperEdgeMs(int bucket);
    // The upper edge of the bucket that holds the `fraction` quantile, never above the maximum.
    double Quantile(double fraction) const;

    std::array<std::uint32_t, BucketCount> buckets{};
    std::int64_t frames = 0;
    double sumMs = 0.0;
    double maxMs = 0.0;
};
