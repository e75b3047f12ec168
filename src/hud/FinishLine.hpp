#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.hpp"

class RectTransform;

// The finish marker: a HUD element kept over the world point where the level ends, so
// it rises into view from below as the heroine nears the end.
class FinishLine : public Component {
public:
    // Scene data.
    RectTransform* Transform = nullptr;
    RectTransform* Holder = nullptr;

    // The level ends at world y = -finishY.
    void InitPosition(float finishY);
    const glm::vec3& WorldPosition() const { return worldPosition; }

    void Update() override;

private:
    void Place();
    glm::vec3 worldPosition{0.0f};
};
