#pragma once

#include <cstdint>

#include "platform/core/AppContext.hpp"

// The one place time enters the game. The application advances it once per game
// frame with a fixed step; nothing in the game reads the wall clock.
class Time {
public:
    static constexpr float FixedStep = 1.0f / 60.0f;

    // Seconds of the current game frame.
    static float DeltaTime() { return S().deltaTime; }
    // Seconds since the scene world started, summed from the frame steps.
    static double TimeSinceStart() { return S().timeSinceStart; }
    static std::int64_t FrameCount() { return S().frameCount; }

    static int TargetFrameRate() { return S().targetFrameRate; }
    static void SetTargetFrameRate(int fps) { S().targetFrameRate = fps; }

    // Called by the frame loop (and by test fixtures) at the start of each frame.
    static void BeginFrame(float step);
    static void Reset();

private:
    struct State {
        float deltaTime = FixedStep;
        double timeSinceStart = 0.0;
        std::int64_t frameCount = 0;
        int targetFrameRate = 60;
    };
    static State& S() { return AppContext::Current().Get<State>(); }
};
