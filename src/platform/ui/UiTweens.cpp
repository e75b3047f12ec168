/*
 * Animates a rectangle's anchored y through its getter and setter, so each step takes the current
 * anchor offset into account.
 */
#include "platform/ui/UiTweens.hpp"

#include "platform/tween/Tweener.hpp"
#include "platform/ui/RectTransform.hpp"

TweenHandle UiTweens::AnchoredY(Tweener& tweener, RectTransform& rect, float to, float time) {
    RectTransform* target = &rect;
    return tweener.Property(
        target, [target] { return target->AnchoredY(); }, [target](float y) { target->SetAnchoredY(y); }, to, time);
}
