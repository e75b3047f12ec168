#include "platform/ui/CanvasGroup.hpp"

#include <algorithm>

void CanvasGroup::SetAlpha(float value) { alpha = std::clamp(value, 0.0f, 1.0f); }
