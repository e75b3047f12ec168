/*
 * Setters look the record up through the owner on every call, so a stale or default handle changes
 * nothing and still returns itself for the chain.
 */
#include "platform/tween/TweenHandle.hpp"

#include "platform/tween/Tweener.hpp"

TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (auto* r = owner ? owner->Find(*this) : nullptr) r->ease = ease;
    return *this;
}

TweenHandle& TweenHandle::SetPingPong(int cycles) {
    if (auto* r = owner ? owner->Find(*this) : nullptr) r->pingPongCycles = cycles > 0 ? cycles : 0;
    return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
    auto* r = owner ? owner->Find(*this) : nullptr;
    // Tweener::Step subtracts the delay from the elapsed time, so changing it mid-run would make
    // the tween jump.
    if (r && !r->started) r->delay = seconds > 0.0f ? seconds : 0.0f;
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> action) {
    if (auto* r = owner ? owner->Find(*this) : nullptr) r->onComplete = std::move(action);
    return *this;
}

bool TweenHandle::IsActive() const { return owner && owner->Find(*this); }
