#pragma once

#include <cstdint>
#include <functional>

#include "platform/tween/Ease.hpp"

class Tweener;

// A small value naming one tween or delayed call of a Tweener. It carries the
// slot's generation, so once the tween has completed or been cancelled (and its slot
// reused) the handle is stale: setters do nothing, IsActive is false, cancelling it
// is harmless. A default handle names nothing. A handle must not outlive the scene
// whose Tweener made it.
//
// The setters are meant to be chained right after creation:
//   tweener.MoveLocalY(t, 2.0f, 1.0f).SetEase(Ease::EaseInQuad).OnComplete(done);
class TweenHandle {
public:
    TweenHandle() = default;

    TweenHandle& SetEase(Ease ease);
    // Plays to the target and back to the start value, `cycles` times; each leg takes
    // the tween's time and the way back mirrors the ease. The completion action runs
    // once, after the last return. Fewer than one cycle turns the loop off.
    TweenHandle& SetPingPong(int cycles = 1);
    // Seconds before the tween starts; the start value is read when it starts.
    // Ignored once the tween has started.
    TweenHandle& SetDelay(float seconds);
    // Runs once when the tween completes; not on cancel, nor when its target is
    // destroyed. Replaces any earlier completion action.
    TweenHandle& OnComplete(std::function<void()> action);

    // True while the tween is pending or running (its completion not yet run).
    bool IsActive() const;

    bool operator==(const TweenHandle& other) const = default;

private:
    friend class Tweener;
    TweenHandle(Tweener* tweener, std::uint32_t slot, std::uint32_t slotGeneration)
        : owner(tweener), index(slot), generation(slotGeneration) {}

    Tweener* owner = nullptr;
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
};
