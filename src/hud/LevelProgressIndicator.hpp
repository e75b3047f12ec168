#pragma once

#include "platform/core/Component.hpp"

class Image;
class RectTransform;

// The vertical fall-progress bar: a shadow in filled mode covers what is still to be
// travelled and a marker shows where the heroine is.
class LevelProgressIndicator : public Component {
public:
    static constexpr float MaxY = 540.0f;
    Image* ProgressShadow = nullptr;
    RectTransform* ProgressMark = nullptr;

    // progress is a signed fraction of the level's length; only its size counts.
    void SetProgress(float progress);
};
