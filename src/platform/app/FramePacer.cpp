#include "platform/app/FramePacer.hpp"

#include <algorithm>

FramePacer::FramePacer(double periodSeconds) : period(periodSeconds > 0.0 ? periodSeconds : 1.0 / 60.0) {}

double FramePacer::WaitBeforePresent(double now) {
    if (!pacing) return 0.0;
    return std::max(0.0, nextPresent - now);
}

void FramePacer::Presented(double now) {
    if (lastPresent >= 0.0 && !pacing) {
        fastInARow = now - lastPresent < period * 0.5 ? fastInARow + 1 : 0;
        pacing = fastInARow >= FastPresentsInARow;
    }
    // The next slot is a period after this one's; a late frame starts the count afresh
    // rather than rushing the next ones to catch up.
    nextPresent = std::max(nextPresent + period, now + period * 0.5);
    nextPresent = std::min(nextPresent, now + period);
    lastPresent = now;
}
