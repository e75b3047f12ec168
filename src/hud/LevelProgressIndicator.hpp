#pragma once

#include "platform/core/Component.hpp"

class Image;
class RectTransform;
class Text;
class Text;

// The vertical fall-progress bar: a shadow in filled mode covers what is still to be
// travelled and a marker shows where the heroine is; the level's number is shown
// above the bar.
class LevelProgressIndicator : public Component {
public:
    static constexpr float MaxY = 540.0f;
    Image* ProgressShadow = nullptr;
    RectTransform* ProgressMark = nullptr;
    Text* LevelNumberText = nullptr;

    // progress is a signed fraction of the level's length; only its size counts.
    void SetProgress(float progress);
    void ShowLevelNumber(int level);
};
