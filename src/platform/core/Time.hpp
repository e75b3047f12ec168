#pragma once

#include <cstdint>

// The one place time enters the game. The application advances it once per game
// frame with a fixed step; nothing in the game reads the wall clock.
class Time {
public:
    static constexpr float FixedStep = 1.0f / 60.0f;

    // Seconds of the current game frame.
    static float DeltaTime() { return deltaTime; }
    // Seconds since the scene world started, summed from the frame steps.
    static double TimeSinceStart() { return timeSinceStart; }
    static std::int64_t FrameCount() { return frameCount; }

    static int TargetFrameRate() { return targetFrameRate; }
    static void SetTargetFrameRate(int fps) { targetFrameRate = fps; }

    // Called by the frame loop (and by test fixtures) at the start of each frame.
    static void BeginFrame(float step);
    static void Reset();

private:
    static inline float deltaTime = FixedStep;
    static inline double timeSinceStart = 0.0;
    static inline std::int64_t frameCount = 0;
    static inline int targetFrameRate = 60;
};
