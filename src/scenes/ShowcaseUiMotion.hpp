#pragma once

#include "platform/core/Component.hpp"

class CanvasGroup;
class Image;
class Text;

// Animates the showcase's UI from Time: one vertical and one horizontal bar fill and
// empty, a canvas group's opacity pulses over its children, and an overlay label at
// the top of the screen shows the frame count.
class ShowcaseUiMotion : public Component {
public:
    Image* verticalFill = nullptr;
    Image* horizontalFill = nullptr;
    CanvasGroup* group = nullptr;
    Text* fillLabel = nullptr;

    void Update() override;
};
