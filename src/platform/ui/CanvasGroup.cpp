/*
 * Clamps a group's opacity and links the group to its object's rectangle, through which the
 * canvas's layout walk finds it.
 */
#include "platform/ui/CanvasGroup.hpp"

#include <algorithm>

#include "platform/ui/RectTransform.hpp"

void CanvasGroup::SetAlpha(float value) { alpha = std::clamp(value, 0.0f, 1.0f); }

void CanvasGroup::Awake() {
    RectTransform& rt = RectTransform::Of(GetGameObject());
    // The first group to wake keeps the link.
    if (!rt.group) rt.group = this;
}
