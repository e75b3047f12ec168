/*
 * Checks how the phases of a frame are timed, summed into samples and averaged, with fake clocks
 * so that each figure can be worked out by hand. Start sets the point to measure from, Mark
 * charges the time since the last reading to a phase, and EndSample completes the sample that the
 * averages use. The clocks are plain functions, so their state lives in variables outside the
 * tests.
 */
#include <gtest/gtest.h>

#include "platform/app/FrameTimings.hpp"
#include "platform/app/GameFrame.hpp"
#include "support/SceneFixture.hpp"

namespace {

// A clock whose n-th reading is n * n ticks (1 tick = 1 ms): consecutive readings are
// 1, 3, 5, 7... apart, so every phase's share shows which reading it fell between.
std::uint64_t readings = 0;
std::uint64_t SquaresClock() {
    const std::uint64_t n = readings++;
    return n * n;
}
// A clock that advances a set number of milliseconds a reading.
std::uint64_t stepTicks = 0, steppedNow = 0;
// Never set back between runs, which is harmless because only differences between readings are
// used.
std::uint64_t SteppingClock() { return steppedNow += stepTicks; }

class FrameTimingsTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        // The count outlives a test, and the expected figures hold only when Start takes reading
        // 0.
        readings = 0;
    }
};

TEST_F(FrameTimingsTest, GameFrameMarksEachPhaseOnceInItsOrder) {
    FrameTimings timings(SquaresClock, 1000);
    timings.Start();
    GameFrame::Step(*scene, Time::FixedStep, &timings);
    timings.EndSample();
    // Start reads 0 and the five marks read 1, 4, 9, 16 and 25, so the shares are 1, 3, 5, 7 and 9
    // and add up to 25. Step marks no input, render or present phase, so these stay at 0.
    const std::pair<FramePhase, double> expected[] = {
        {FramePhase::Input, 0},  {FramePhase::Contacts, 1},   {FramePhase::Update, 3},
        {FramePhase::Tweens, 5}, {FramePhase::MainThread, 7}, {FramePhase::EndOfFrame, 9},
        {FramePhase::Render, 0}, {FramePhase::Present, 0}};
    for (const auto& [phase, ms] : expected) EXPECT_DOUBLE_EQ(timings.AverageMs(phase), ms) << FrameTimings::Name(phase);
    EXPECT_DOUBLE_EQ(timings.AverageTotalMs(), 25.0);
}

TEST_F(FrameTimingsTest, GameFramesBeforeOnePresentAddUpInOneSample) {
    FrameTimings timings(SquaresClock, 1000);
    timings.Start();
    GameFrame::Step(*scene, Time::FixedStep, &timings);
    // Starting again without EndSample keeps the first frame's times and measures from 36, so the
    // 11 ms since the last mark at 25 are not charged to contacts.
    timings.Start();
    GameFrame::Step(*scene, Time::FixedStep, &timings);
    timings.EndSample();
    EXPECT_EQ(timings.SampleCount(), 1);
    // The second frame starts at reading 6 (36); its marks add 13, 15, 17, 19, 21.
    EXPECT_DOUBLE_EQ(timings.AverageMs(FramePhase::Contacts), 1 + 13);
    EXPECT_DOUBLE_EQ(timings.AverageMs(FramePhase::EndOfFrame), 9 + 21);
}

// Runs `frames` presented frames whose render phase takes `ms`.
void RenderFrames(FrameTimings& timings, int frames, std::uint64_t ms) {
    // Start and Mark read the clock one step apart, so the render share is exactly this step.
    stepTicks = ms;
    for (int i = 0; i < frames; ++i) {
        timings.Start();
        timings.Mark(FramePhase::Render);
        timings.EndSample();
    }
}

TEST(FrameTimingsWindow, AveragesOnlyTheLatestWindowOfFrames) {
    FrameTimings timings(SteppingClock, 1000);
    EXPECT_EQ(timings.AverageMs(FramePhase::Render), 0.0) << "no sample yet";
    RenderFrames(timings, 10, 2);
    EXPECT_DOUBLE_EQ(timings.AverageMs(FramePhase::Render), 2.0) << "a part-filled window averages what it has";
    RenderFrames(timings, FrameTimings::Window - 10, 2);
    // The window was just filled with 2 ms frames, so each new one pushes out an old one: (2 + 6)
    // / 2 = 4. The counts need Window to be even and at least 10.
    RenderFrames(timings, FrameTimings::Window / 2, 6);
    EXPECT_DOUBLE_EQ(timings.AverageMs(FramePhase::Render), 4.0) << "half the window at 2 ms, half at 6 ms";
    RenderFrames(timings, FrameTimings::Window / 2, 6);
    EXPECT_DOUBLE_EQ(timings.AverageMs(FramePhase::Render), 6.0) << "the 2 ms frames have left the window";
    EXPECT_EQ(timings.SampleCount(), FrameTimings::Window);

    timings.Reset();
    EXPECT_EQ(timings.SampleCount(), 0);
    RenderFrames(timings, 1, 1);
    EXPECT_DOUBLE_EQ(timings.AverageMs(FramePhase::Render), 1.0) << "nothing from before the reset remains";
}

} // namespace
