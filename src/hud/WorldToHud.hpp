#pragma once

#include <glm/glm.hpp>

class RectTransform;

// The mapping shared by the floating scores and the finish marker: a world point seen
// by the main camera becomes an anchored position inside a holder rectangle, relative to
// the holder's centre, (v.x W - W/2, v.y H - H/2) with v the point's viewport position
// and W x H the holder's size.
class WorldToHud {
public:
    // The anchored position; (0, 0) when there is no main camera.
    static glm::vec2 AnchoredPosition(const glm::vec3& worldPosition, const RectTransform& holder);
    // Places the element (anchored at the holder's centre) over the world point.
    static void Place(RectTransform& element, const glm::vec3& worldPosition, const RectTransform& holder);
};
