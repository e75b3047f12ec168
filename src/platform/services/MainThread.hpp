#pragma once

#include <cstddef>
#include <functional>

// Hands work from other threads (the advertising SDK's callbacks) to the game, which
// runs on the main thread only. Post may be called from any thread; the frame drains
// the queue once, after the tweens and before deferred destroys.
class MainThread {
public:
    static void Post(std::function<void()> action);
    // Runs, in posting order, every action posted before the call. Actions posted
    // while draining (also by the actions themselves) wait for the next frame, so a
    // self-reposting action cannot stall the frame. Returns the number run.
    static std::size_t Drain();
    static std::size_t Pending();
    // Drops every queued action without running it (test set-up, scene teardown).
    static void Clear();
};
