/*
 * Turns the screen's safe area into anchor fractions for the object's RectTransform, which is
 * added if missing. Awake and Update share Apply, which touches the layout only when the anchors
 * or size delta differ.
 */
#include "platform/ui/SafeArea.hpp"

#include <algorithm>

#include "platform/core/Screen.hpp"
#include "platform/ui/RectTransform.hpp"

void SafeArea::AnchorsFor(Rect safeArea, glm::vec2 screenSize, glm::vec2& anchorMin, glm::vec2& anchorMax) {
    // Without a screen size the element fills its parent, which avoids dividing by zero.
    if (screenSize.x <= 0.0f || screenSize.y <= 0.0f) {
        anchorMin = glm::vec2(0.0f);
        anchorMax = glm::vec2(1.0f);
        return;
    }
    // On a screen 2000 high, a safe area from 100 to 1900 gives 0.05 and 0.95.
    anchorMin = glm::clamp(glm::vec2(safeArea.XMin(), safeArea.YMin()) / screenSize, 0.0f, 1.0f);
    anchorMax = glm::clamp(glm::vec2(safeArea.XMax(), safeArea.YMax()) / screenSize, 0.0f, 1.0f);
}

void SafeArea::Awake() { Apply(); }

void SafeArea::Update() { Apply(); }

void SafeArea::Apply() {
    RectTransform& rt = RectTransform::Of(GetGameObject());
    glm::vec2 min, max;
    AnchorsFor(Screen::SafeArea(), {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())}, min,
               max);
    if (rt.AnchorMin() == min && rt.AnchorMax() == max && rt.SizeDelta() == glm::vec2(0.0f)) return;
    rt.SetAnchors(min, max);
    rt.SetSizeDelta(glm::vec2(0.0f));
    rt.SetAnchoredPosition(glm::vec2(0.0f));
}
