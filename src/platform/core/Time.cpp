#include "platform/core/Time.hpp"

void Time::BeginFrame(float step) {
    deltaTime = step;
    timeSinceStart += step;
    ++frameCount;
}

void Time::Reset() {
    deltaTime = FixedStep;
    timeSinceStart = 0.0;
    frameCount = 0;
    targetFrameRate = 60;
}
