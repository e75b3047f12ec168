/*
 * Turns world-space collider outlines into lines in pixels, once per draw. DrawScreen has the
 * ContactSystem fill `outlines`, projects the points in place with the main camera's centre and
 * scale, drops what lies off the screen and gathers the rest in `lines` for one draw. After the
 * loop `outlines` holds pixels, not world units.
 */
#include "platform/app/ColliderOutlineDrawer.hpp"

#include <algorithm>
#include <limits>

#include "platform/app/DebugSwitches.hpp"
#include "platform/core/Scene.hpp"
#include "platform/render/Camera.hpp"

ColliderOutlineDrawer::ColliderOutlineDrawer(Scene& scene, const DebugSwitches& switches)
    : scene(&scene), switches(&switches) {}

// A height of 1920 gives 4 pixels; at 720 and below the floor of 1.5 holds.
float ColliderOutlineDrawer::LineWidth(float screenHeight) { return std::max(1.5f, 2.0f * screenHeight / 960.0f); }

void ColliderOutlineDrawer::DrawScreen(RenderBackend& backend) {
    if (!switches->IsOn(DebugSwitch::Colliders)) return;
    const Camera* camera = Camera::Main();
    const ContactSystem* contacts = scene->FindService<ContactSystem>();
    if (!camera || !contacts) return;
    contacts->CollectOutlines(outlines, CircleSegments);
    // The camera's view mapped onto this target, as the sprite renderers map it.
    const glm::vec2 screen(backend.OutputSize());
    const glm::vec2 centre = camera->DrawnCentre();
    const glm::vec2 pixelsPerUnit = screen / camera->ViewSize();
    const glm::vec2 screenCentre = 0.5f * screen;
    const auto toScreen = [&](glm::vec2 world) { return screenCentre + (world - centre) * pixelsPerUnit; };
    const float width = LineWidth(screen.y);
    for (ColliderOutline& outline : outlines) {
        // Projected in place; outlines wholly off the screen (pooled copies parked far
        // away, walls out of view) cost no quads.
        glm::vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
        for (glm::vec2& p : outline.points) {
            p = toScreen(p);
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        // The margin of one line width keeps an edge just off the screen whose thickness may still
        // reach into it. An outline without points still has its starting lo and hi, so it is
        // skipped here too.
        if (hi.x < -width || hi.y < -width || lo.x > screen.x + width || lo.y > screen.y + width) continue;
        const Color color = outline.isTrigger ? TriggerColor : SolidColor;
        const std::size_t n = outline.points.size();
        // The modulo closes the loop: with four points the last line runs from point 3 to point 0.
        for (std::size_t i = 0; i < n; ++i) lines.AddLine(outline.points[i], outline.points[(i + 1) % n], width, color);
    }
    lines.Draw(backend);
}
