#include "platform/app/ColliderOutlineDrawer.hpp"

#include <algorithm>

#include "platform/app/DebugSwitches.hpp"
#include "platform/core/Scene.hpp"
#include "platform/render/Camera.hpp"

ColliderOutlineDrawer::ColliderOutlineDrawer(Scene& scene, const DebugSwitches& switches)
    : scene(&scene), switches(&switches) {}

float ColliderOutlineDrawer::LineWidth(float screenHeight) { return std::max(1.5f, 2.0f * screenHeight / 960.0f); }

void ColliderOutlineDrawer::DrawScreen(RenderBackend& backend) {
    if (!switches->IsOn(DebugSwitch::Colliders)) return;
    const Camera* camera = Camera::Main();
    const ContactSystem* contacts = scene->FindService<ContactSystem>();
    if (!camera || !contacts) return;
    contacts->CollectOutlines(outlines);
    // Through the viewport, as the sprite renderers place their quads on this target.
    const glm::vec2 screen(backend.OutputSize());
    const auto toScreen = [&](glm::vec2 world) {
        return glm::vec2(camera->WorldToViewportPoint(glm::vec3(world, 0.0f))) * screen;
    };
    const float width = LineWidth(screen.y);
    for (const ColliderOutline& outline : outlines) {
        const Color color = outline.isTrigger ? TriggerColor : SolidColor;
        const std::size_t n = outline.points.size();
        for (std::size_t i = 0; i < n; ++i) {
            lines.AddLine(toScreen(outline.points[i]), toScreen(outline.points[(i + 1) % n]), width, color);
        }
    }
    lines.Draw(backend);
}
