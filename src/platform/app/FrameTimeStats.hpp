#pragma once

#include <array>
#include <cstdint>

// Mean, percentiles and maximum of the presented frames' total times (the report's
// frameTimes). Percentiles come from a histogram of 0.01 ms buckets up to 100 ms, so
// adding a frame never allocates and an hour of play costs no more than a second;
// they are exact to a bucket. Longer frames land in the last bucket, where a
// percentile reads as the maximum; the maximum and the mean are exact.
class FrameTimeStats {
public:
    static constexpr double BucketMs = 0.01;
    static constexpr int BucketCount = 10000;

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
    // The upper edge of the bucket that holds the `fraction` quantile, never above the maximum.
    double Quantile(double fraction) const;

    std::array<std::uint32_t, BucketCount> buckets{};
    std::int64_t frames = 0;
    double sumMs = 0.0;
    double maxMs = 0.0;
};
