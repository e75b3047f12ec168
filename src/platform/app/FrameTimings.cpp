/*
 * Splits a frame's time among its phases by clock differences and averages the finished frames in
 * a ring. Mark charges the time since the previous reading to a phase, and EndSample moves the
 * gathered phases into the ring.
 */
#include "platform/app/FrameTimings.hpp"

#include <SDL2/SDL.h>

namespace {
// Indexed by FramePhase, so the order must match the enum.
constexpr std::array<std::string_view, FramePhaseCount> PhaseNames{
    "input", "contacts", "update", "tweens", "main thread", "end of frame", "render", "present"};

std::uint64_t PerformanceCounter() { return SDL_GetPerformanceCounter(); }
} // namespace

FrameTimings::FrameTimings() : FrameTimings(PerformanceCounter, SDL_GetPerformanceFrequency()) {}

FrameTimings::FrameTimings(Clock clock, std::uint64_t ticksPerSecond)
    : clock(clock), msPerTick(1000.0 / static_cast<double>(ticksPerSecond > 0 ? ticksPerSecond : 1)) {}

std::string_view FrameTimings::Name(FramePhase phase) { return PhaseNames[static_cast<std::size_t>(phase)]; }

// Leaves the last clock reading alone, so call Start before the next Mark.
void FrameTimings::Reset() {
    current = {};
    lastSample = {};
    samples = {};
    count = 0;
    next = 0;
}

void FrameTimings::Start() { last = clock(); }

void FrameTimings::Mark(FramePhase phase) {
    const std::uint64_t now = clock();
    // Adds instead of assigning, so a phase marked twice before EndSample keeps both times.
    current[static_cast<std::size_t>(phase)] += static_cast<double>(now - last) * msPerTick;
    last = now;
}

void FrameTimings::EndSample() {
    samples[static_cast<std::size_t>(next)] = current;
    lastSample = current;
    current = {};
    // After slot 59 comes slot 0, overwriting the oldest sample.
    next = (next + 1) % Window;
    if (count < Window) ++count;
}

double FrameTimings::AverageMs(FramePhase phase) const {
    // Summed afresh (a few hundred additions a drawn frame) rather than kept as a running
    // sum, which would drift as old samples are taken out.
    if (count == 0) return 0.0;
    double sum = 0.0;
    // Until the ring is full, slots 0 to count - 1 hold the samples; afterwards all do.
    for (int i = 0; i < count; ++i) sum += samples[static_cast<std::size_t>(i)][static_cast<std::size_t>(phase)];
    return sum / count;
}

double FrameTimings::AverageTotalMs() const {
    double total = 0.0;
    for (std::size_t i = 0; i < FramePhaseCount; ++i) total += AverageMs(static_cast<FramePhase>(i));
    return total;
}

double FrameTimings::Total(const Sample& sample) {
    double total = 0.0;
    for (const double ms : sample) total += ms;
    return total;
}
