#include <gtest/gtest.h>

#include "platform/app/FramePacer.hpp"

namespace {

constexpr double Period = 1.0 / 60.0;

// Presents `count` frames `interval` apart from `now`, each waiting what the pacer asks;
// returns the time after the last present.
double Present(FramePacer& pacer, double now, double interval, int count) {
    for (int i = 0; i < count; ++i) {
        now += interval;
        now += pacer.WaitBeforePresent(now);
        pacer.Presented(now);
    }
    return now;
}

TEST(FramePacerTest, PresentsPacedByVsyncAreNeverHeldBack) {
    FramePacer pacer(Period);
    double now = Present(pacer, 0.0, Period, 600);
    EXPECT_FALSE(pacer.Pacing());
    // Even an occasional quick present (a driver catching up) does not switch pacing on.
    now = Present(pacer, now, Period * 0.1, FramePacer::FastPresentsInARow - 1);
    now = Present(pacer, now, Period, 1);
    Present(pacer, now, Period * 0.1, FramePacer::FastPresentsInARow - 1);
    EXPECT_FALSE(pacer.Pacing());
}

TEST(FramePacerTest, PresentsThatDoNotWaitAreHeldToTheDisplayRate) {
    FramePacer pacer(Period);
    // A driver that returns at once: 1 ms a frame.
    const double start = Present(pacer, 0.0, 0.001, FramePacer::FastPresentsInARow + 1);
    ASSERT_TRUE(pacer.Pacing());
    const double end = Present(pacer, start, 0.001, 600);
    EXPECT_NEAR((end - start) / 600, Period, Period * 0.01) << "one present per display refresh";
}

TEST(FramePacerTest, ASlowFrameIsNotMadeUpWithARushOfPresents) {
    FramePacer pacer(Period);
    double now = Present(pacer, 0.0, 0.001, FramePacer::FastPresentsInARow + 1);
    ASSERT_TRUE(pacer.Pacing());
    now = Present(pacer, now, Period * 5, 1);  // a stall of five refreshes
    EXPECT_NEAR(pacer.WaitBeforePresent(now + 0.001), Period * 0.5 - 0.001, 1e-9)
        << "the next present comes half a refresh after the late one, not at once";
}

TEST(FramePacerTest, AnUnknownRefreshRateMeansSixtyHertz) {
    EXPECT_DOUBLE_EQ(FramePacer(0.0).Period(), Period);
    EXPECT_DOUBLE_EQ(FramePacer(-1.0).Period(), Period);
}

} // namespace
