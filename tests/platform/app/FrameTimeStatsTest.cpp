#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/app/FrameTimeStats.hpp"

namespace {

struct StatsCase {
    std::string name;
    std::vector<double> frames;
    FrameTimeStats::Summary expected;
};

std::vector<double> OneToHundred() {
    std::vector<double> out;
    for (int i = 100; i >= 1; --i) out.push_back(i);  // order must not matter
    return out;
}

// A percentile is exact to its bucket: 0.01 ms up to 100 ms, 1 % of the time beyond.
double OneBucket(double ms) {
    return ms < FrameTimeStats::FineLimitMs ? FrameTimeStats::BucketMs * 1.01 : ms * 0.0101;
}

// A loaded machine: a fifth of the frames on time, most at 150 ms, a tenth at 400 ms.
std::vector<double> MostlySlow() {
    std::vector<double> out(20, 10.0);
    out.insert(out.end(), 70, 150.0);
    out.insert(out.end(), 10, 400.0);
    return out;
}

class FrameTimeStatsTest : public ::testing::TestWithParam<StatsCase> {};

TEST_P(FrameTimeStatsTest, SummarisesTheFrames) {
    FrameTimeStats stats;
    for (double ms : GetParam().frames) stats.Add(ms);
    const FrameTimeStats::Summary s = stats.Summarise();
    const FrameTimeStats::Summary& e = GetParam().expected;
    EXPECT_EQ(s.frames, e.frames);
    EXPECT_NEAR(s.meanMs, e.meanMs, 1e-9);
    EXPECT_NEAR(s.p50Ms, e.p50Ms, OneBucket(e.p50Ms));
    EXPECT_NEAR(s.p90Ms, e.p90Ms, OneBucket(e.p90Ms));
    EXPECT_NEAR(s.p99Ms, e.p99Ms, OneBucket(e.p99Ms));
    EXPECT_NEAR(s.maxMs, e.maxMs, 1e-9);
    EXPECT_LE(s.p50Ms, s.p90Ms);
    EXPECT_LE(s.p99Ms, s.maxMs);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, FrameTimeStatsTest,
    ::testing::Values(StatsCase{"NoFrameGivesZeros", {}, {0, 0, 0, 0, 0, 0}},
                      StatsCase{"OneFrameIsEveryFigure", {7.25}, {1, 7.25, 7.25, 7.25, 7.25, 7.25}},
                      StatsCase{"NearestRankOfAHundredFrames", OneToHundred(), {100, 50.5, 50, 90, 99, 100}},
                      // One slow frame in a hundred shows in the maximum, not in p99.
                      StatsCase{"OneSpikeShowsOnlyInTheMaximum",
                                [] {
                                    std::vector<double> f(99, 2.0);
                                    f.push_back(250.0);
                                    return f;
                                }(),
                                {100, (99 * 2.0 + 250.0) / 100, 2, 2, 2, 250}},
                      // Slow frames keep their percentiles: p90 is not the maximum.
                      StatsCase{"SlowFramesKeepTheirOwnPercentiles", {150.0, 300.0}, {2, 225, 150, 300, 300, 300}},
                      StatsCase{"AMostlySlowRunKeepsItsTailApart", MostlySlow(),
                                {100, (20 * 10.0 + 70 * 150.0 + 10 * 400.0) / 100, 150, 150, 400, 400}},
                      // Beyond ten minutes a percentile reads as the maximum.
                      StatsCase{"FramesBeyondTheHistogramReadAsTheMaximum", {7.0e5, 8.0e5},
                                {2, 7.5e5, 8.0e5, 8.0e5, 8.0e5, 8.0e5}},
                      StatsCase{"NegativeNaNAndInfiniteCountAsZero",
                                {-1.0, std::numeric_limits<double>::quiet_NaN(),
                                 std::numeric_limits<double>::infinity(), 4.0},
                                {4, 1.0, 0, 4, 4, 4}}),
    [](const ::testing::TestParamInfo<StatsCase>& info) { return info.param.name; });

} // namespace
