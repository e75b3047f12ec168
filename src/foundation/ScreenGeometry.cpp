/*
 * Works out the screen's shape and the world area the main camera shows, each on first use. A zero
 * value marks a cache that is not filled yet. RatioCorrection builds on ScreenRatio, and
 * CameraRect takes its size from ScreenRect but its centre from the camera at the time of the
 * call.
 */
#include "foundation/ScreenGeometry.hpp"

#include "platform/core/Log.hpp"
#include "platform/core/Screen.hpp"
#include "platform/render/Camera.hpp"

float ScreenGeometry::ScreenRatio() {
    if (screenRatio == 0.0f) {
        screenRatio = static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height());
    }
    return screenRatio;
}

float ScreenGeometry::RatioCorrection() {
    if (ratioCorrection == 0.0f) {
        const float r = ScreenRatio();
        // A 3:4 screen has ratio 0.75, which gives 0.469 / 0.75, about 0.625.
        ratioCorrection = r >= TallScreenRatio ? WideScreenWidthShare / r : 1.0f;
    }
    return ratioCorrection;
}

Rect ScreenGeometry::ScreenRect() {
    if (screenRect == Rect{}) {
        Camera* camera = Camera::Main();
        if (!camera) {
            Log::Error("ScreenGeometry: no camera tagged \"MainCamera\" in the scene; the screen rectangle is unknown");
            // The cache stays zero, so the next call looks for a camera again.
            return screenRect;
        }
        const glm::vec3 p0 = camera->ViewportToWorldPoint({0, 0, 0});
        const glm::vec3 p1 = camera->ViewportToWorldPoint({1, 1, 0});
        screenRect = {p0.x, p0.y, p1.x - p0.x, p1.y - p0.y};
    }
    return screenRect;
}

Rect ScreenGeometry::CameraRect() {
    const Rect size = ScreenRect();
    Camera* camera = Camera::Main();
    const glm::vec3 c = camera ? camera->GetTransform().Position() : glm::vec3(0.0f);
    return {c.x - size.width / 2, c.y - size.height / 2, size.width, size.height};
}
