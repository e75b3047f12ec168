#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// The parts of a presented frame that the developer overlay times. Input to end of
// frame are the game frame's (summed when several game frames run before one present).
enum class FramePhase { Input, Contacts, Update, Tweens, MainThread, EndOfFrame, Render, Present };
inline constexpr std::size_t FramePhaseCount = 8;

// Milliseconds per phase of each presented frame, and their averages over the last
// Window presented frames. The frame loop brackets its phases: Start() before the
// first, Mark(phase) after each one (the time since the previous Start or Mark goes to
// that phase), EndSample() once the frame is presented. A handful of clock reads a
// frame, so the application always measures (the report's frameTimes, --timings).
// No allocation: the samples are a fixed ring.
class FrameTimings {
public:
    static constexpr int Window = 60;
    using Clock = std::uint64_t (*)();
    using Sample = std::array<double, FramePhaseCount>;

    // The performance counter by default; tests pass their own clock.
    FrameTimings();
    FrameTimings(Clock clock, std::uint64_t ticksPerSecond);

    static std::string_view Name(FramePhase phase);

    // Forgets every sample (when the switch is turned on again).
    void Reset();
    void Start();
    void Mark(FramePhase phase);
    void EndSample();

    // Averages over the samples so far (at most Window); 0 before the first.
    double AverageMs(FramePhase phase) const;
    double AverageTotalMs() const;
    int SampleCount() const { return count; }
    // The phases of the frame ended by the last EndSample (zeros before the first).
    const Sample& LastSample() const { return lastSample; }
    static double Total(const Sample& sample);

private:

    Clock clock;
    double msPerTick;
    std::uint64_t last = 0;
    Sample current{};
    Sample lastSample{};
    std::array<Sample, Window> samples{};
    int count = 0;
    int next = 0;
};
