/*
 * Shows progress by shrinking the shadow and lowering the marker together, skipping whichever
 * element is not set.
 */
#include "hud/LevelProgressIndicator.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

void LevelProgressIndicator::SetProgress(float progress) {
    // Overshoot is capped at 1. A progress of -0.25 gives 0.25: fill 0.75, marker at 405.
    const float m = std::min(std::fabs(progress), 1.0f);
    if (ProgressShadow) ProgressShadow->SetFillAmount(1.0f - m);
    if (ProgressMark) {
        const glm::vec2 position = ProgressMark->AnchoredPosition();
        ProgressMark->SetAnchoredPosition({position.x, (1.0f - m) * MaxY});
    }
}

void LevelProgressIndicator::ShowLevelNumber(int level) {
    if (LevelNumberText) LevelNumberText->SetText(std::to_string(level));
}
