#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.hpp"

class Scene;
#include "platform/render/Color.hpp"

// An orthographic camera. The view is OrthographicSize * 2 world units high and as
// wide as the screen's aspect ratio makes it; the camera looks along -z at the x-y
// plane, and its position (x, y) is the view's centre.
//
// Coordinate spaces: viewport (0..1 across the view, origin bottom-left), screen (pixels,
// origin bottom-left, y up; the input layer converts from the window's top-left pixels).
class Camera : public Component {
public:
    static constexpr const char* MainCameraTag = "MainCamera";

    // The camera tagged "MainCamera" (the first active one), or nullptr.
    static Camera* Main();
    // A new object "Main Camera", tagged as the main camera, with a view `halfHeight` * 2
    // world units high (under `parent` when given: a holder that follows the action).
    static Camera& CreateMain(Scene& scene, float halfHeight, Transform* parent = nullptr);

    float OrthographicSize() const { return orthographicSize; }
    void SetOrthographicSize(float halfHeight) { orthographicSize = halfHeight; }
    float Aspect() const;
    glm::vec2 ViewSize() const { return {2.0f * orthographicSize * Aspect(), 2.0f * orthographicSize}; }

    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 ViewportToScreenPoint(const glm::vec3& viewport) const;
    glm::vec3 ScreenToViewportPoint(const glm::vec3& screen) const;

    // An offset of the drawn picture only (a camera shake): drawing centres the view on
    // Position() + ViewOffset(), while the conversions above, and so everything the game
    // reads from the camera, keep to the transform.
    glm::vec2 ViewOffset() const { return viewOffset; }
    void SetViewOffset(glm::vec2 value) { viewOffset = value; }
    // The world point at the centre of the drawn picture.
    glm::vec2 DrawnCentre() const;

    Color BackgroundColor() const { return background; }
    void SetBackgroundColor(Color c) { background = c; }

private:
    float orthographicSize = 5.0f;
    glm::vec2 viewOffset{0.0f};
    Color background{0.05f, 0.04f, 0.10f, 1.0f};
};
