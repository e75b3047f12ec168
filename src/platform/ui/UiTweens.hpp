#pragma once

#include "platform/tween/TweenHandle.hpp"

class RectTransform;
class Tweener;

// UI properties for the scene's Tweener.
class UiTweens {
public:
    // Tweens the rectangle's anchored y to `to` over `time` (start value read when the
    // tween starts); bound to the rectangle, so it stops when the element is destroyed.
    static TweenHandle AnchoredY(Tweener& tweener, RectTransform& rect, float to, float time);
};
