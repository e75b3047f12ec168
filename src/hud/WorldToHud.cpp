/*
 * Converts world points to viewport fractions, then to offsets that position interface elements.
 */
#include "hud/WorldToHud.hpp"

#include "platform/render/Camera.hpp"
#include "platform/ui/RectTransform.hpp"

glm::vec2 WorldToHud::AnchoredPosition(const glm::vec3& worldPosition, const RectTransform& holder) {
    const Camera* camera = Camera::Main();
    if (!camera) return glm::vec2(0.0f);
    const glm::vec2 v(camera->WorldToViewportPoint(worldPosition));
    const glm::vec2 size = holder.Size();
    // In a 400 x 800 holder, v = (0.75, 0.5) gives (300, 400) - (200, 400) = (100, 0).
    return v * size - size / 2.0f;
}

void WorldToHud::Place(RectTransform& element, const glm::vec3& worldPosition, const RectTransform& holder) {
    element.SetAnchoredPosition(AnchoredPosition(worldPosition, holder));
}
