/*
 * Picks one uniform scale from the screen's ratio and safe area, applies it, and with EnableNotch
 * also shifts the container.
 */
#include "ui/layout/ScaleContainer.hpp"

#include <algorithm>

#include "platform/core/Screen.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/RectTransform.hpp"
#include "ui/ViewManager.hpp"

float ScaleContainer::ChooseScale(float ratio, glm::vec2 screen, glm::vec2 safe) const {
    float value = 1.0f;
    if (EnableLS && ratio >= Ratio) value = ScaleValueLS;
    if (EnableNotch && screen.x > 0.0f && screen.y > 0.0f) {
        // The smallest factor wins, so the safe area can only shrink the container further. On a
        // 1000 by 2000 screen with a safe area of 1000 by 1900, a value of 1 becomes 0.95, while
        // 0.8 stays 0.8.
        value = std::min({safe.x / screen.x, safe.y / screen.y, value});
    }
    return value;
}

void ScaleContainer::Awake() {
    ViewManager* manager = ViewManager::Instance();
    if (!manager) return;
    const glm::vec2 screen(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
    scaleValue = ChooseScale(manager->ScreenRatio(), screen, Screen::SafeArea().Size());
    GetTransform().SetLocalScale({scaleValue, scaleValue, 1.0f});
    if (EnableNotch) CentreOnSafeArea();
}

void ScaleContainer::CentreOnSafeArea() {
    RectTransform& rect = RectTransform::Of(GetGameObject());
    const Canvas* canvas = rect.RootCanvas();
    const float canvasScale = canvas ? canvas->ScaleFactor() : 1.0f;
    const glm::vec2 screenCentre(static_cast<float>(Screen::Width()) * 0.5f, static_cast<float>(Screen::Height()) * 0.5f);
    const glm::vec2 offsetPixels = Screen::SafeArea().Center() - screenCentre;
    // The offset is in screen pixels and the position in canvas units: 50 pixels at a canvas scale
    // of 2 move it by 25. It is added to the present position, so a second call would move the
    // container again.
    rect.SetAnchoredPosition(rect.AnchoredPosition() + offsetPixels / canvasScale);
}
