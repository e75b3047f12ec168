#pragma once

#include "platform/app/FrameTimings.hpp"

class FrameTimings;
class Scene;

// One fixed game frame, the same in the window, headless and in tests (input has
// already been gathered for the frame; rendering comes after):
//   contacts -> Start/Update -> tweens and delayed calls -> the ad network's clock ->
//   main-thread queue ->
//   deferred destroys and scene loads.
// With `timings` (the developer overlay's timings switch) each of those phases is
// marked after it ran; without, nothing reads the clock. Timing changes no behaviour.
class GameFrame {
public:
    static void Step(Scene& scene, float deltaTime, FrameTimings* timings = nullptr);
    // The phase running now: Contacts, Update, Tweens, MainThread or EndOfFrame inside a
    // Step, Input between Steps (where the shell feeds input and draws).
    static FramePhase CurrentPhase() { return Phase(); }

private:
    static FramePhase& Phase();
};
