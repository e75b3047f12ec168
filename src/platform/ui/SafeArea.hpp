#pragma once

#include "platform/core/Component.hpp"
#include "platform/core/Rect.hpp"

// Keeps a RectTransform (a child of the canvas's root, or of any full-screen element)
// on Screen::SafeArea: its anchors become the safe area's fractions of the screen and its
// size delta zero, so content laid out inside stays clear of notches and rounded corners.
// Follows changes of the screen and of the safe area every frame.
class SafeArea : public Component {
public:
    // The anchors (min, max) that a safe area gives on a screen (pure maths).
    static void AnchorsFor(Rect safeArea, glm::vec2 screenSize, glm::vec2& anchorMin, glm::vec2& anchorMax);

    void Awake() override;
    void Update() override;

    // Applies the present safe area now (Awake and Update do it too).
    void Apply();
};
