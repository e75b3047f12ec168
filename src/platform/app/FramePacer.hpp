#pragma once

// Keeps a window from presenting faster than its display can show. With vsync each
// present waits for the display and the pacer never holds a frame back; but some
// drivers offer no vsync, or claim it and do not wait (the offscreen driver, a virtual
// X server), and then the loop would present thousands of times a second. Once
// FastPresentsInARow presents in a row come less than half a display period apart, the
// pacer holds each present until a period after the previous one. It only does
// arithmetic on the times it is given: the application reads the clock and sleeps.
class FramePacer {
public:
    static constexpr int FastPresentsInARow = 8;

    // periodSeconds: one display refresh (1/60 s when the display does not say).
    explicit FramePacer(double periodSeconds);

    // Seconds to wait before presenting at `now` (0 while presents are paced by vsync).
    double WaitBeforePresent(double now);
    // The present just made, at `now` (after any wait).
    void Presented(double now);

    bool Pacing() const { return pacing; }
    double Period() const { return period; }

private:
    double period;
    double lastPresent = -1.0;
    double nextPresent = 0.0;
    int fastInARow = 0;
    bool pacing = false;
};
