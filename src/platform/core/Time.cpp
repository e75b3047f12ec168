/*
 * Advances the game clock by the caller's step, or restores defaults.
 */
#include "platform/core/Time.hpp"

#include "platform/core/AppContext.hpp"

void Time::BeginFrame(float step) {
    State& s = S();
    s.deltaTime = step;
    s.timeSinceStart += step;
    ++s.frameCount;
}

void Time::Reset() { S() = State{}; }
