/*
 * Finds or creates the scene's main camera and converts points between world, viewport and screen
 * space. Viewport space is the hub: the world and screen conversions each go to or from it, and
 * the direct ones chain two of them. The view's size is worked out from the current screen on each
 * call, so results follow a resize and shouldn't be kept across one.
 */
#include "platform/render/Camera.hpp"

#include "platform/core/Scene.hpp"
#include "platform/core/Screen.hpp"

Camera* Camera::Main() {
    Scene* scene = Scene::Current();
    if (!scene) return nullptr;
    for (const auto& object : scene->Objects()) {
        // A tagged object that is inactive, awaiting destruction or without an enabled camera is
        // passed over, and the search goes on to the next.
        if (!object->ActiveInHierarchy() || object->IsDestroyPending() || !object->CompareTag(MainCameraTag)) continue;
        if (Camera* camera = object->GetComponent<Camera>(); camera && camera->Enabled()) return camera;
    }
    return nullptr;
}

Camera& Camera::CreateMain(Scene& scene, float halfHeight, Transform* parent) {
    GameObject* object = scene.CreateGameObject("Main Camera", parent);
    object->SetTag(MainCameraTag);
    Camera* camera = object->AddComponent<Camera>();
    camera->SetOrthographicSize(halfHeight);
    return *camera;
}

float Camera::Aspect() const {
    const int h = Screen::Height();
    // A screen without height counts as square, which avoids dividing by zero.
    return h > 0 ? static_cast<float>(Screen::Width()) / static_cast<float>(h) : 1.0f;
}

glm::vec2 Camera::DrawnCentre() const { return glm::vec2(GetTransform().Position()) + viewOffset; }

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
    const glm::vec2 size = ViewSize();
    const glm::vec3 centre = GetTransform().Position();
    // With an orthographic size of 5 on a 1000 by 500 screen the view is 20 by 10, so viewport (1,
    // 0.5) lies 10 units right of the centre.
    return {centre.x + (viewport.x - 0.5f) * size.x, centre.y + (viewport.y - 0.5f) * size.y, viewport.z};
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    const glm::vec2 size = ViewSize();
    const glm::vec3 centre = GetTransform().Position();
    return {(world.x - centre.x) / size.x + 0.5f, (world.y - centre.y) / size.y + 0.5f, world.z - centre.z};
}

glm::vec3 Camera::ViewportToScreenPoint(const glm::vec3& viewport) const {
    return {viewport.x * static_cast<float>(Screen::Width()), viewport.y * static_cast<float>(Screen::Height()),
            viewport.z};
}

glm::vec3 Camera::ScreenToViewportPoint(const glm::vec3& screen) const {
    return {screen.x / static_cast<float>(Screen::Width()), screen.y / static_cast<float>(Screen::Height()),
            screen.z};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}
