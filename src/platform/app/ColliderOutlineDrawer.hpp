#pragma once

#include <vector>

#include "platform/physics/ContactSystem.hpp"
#include "platform/render/QuadBatch.hpp"
#include "platform/render/ScreenDrawer.hpp"

class DebugSwitches;
class Scene;

// The developer overlay's collider outlines (switch "colliders", F1): every collider of
// the scene's ContactSystem as thin lines through the main camera, triggers and solid
// colliders in their own colours, all in one flat DrawGeometry call. Drawn first of the
// screen drawers, so right over the world and under the UI.
class ColliderOutlineDrawer : public ScreenDrawer {
public:
    static constexpr Color TriggerColor{0.25f, 1.0f, 0.45f, 0.9f};
    static constexpr Color SolidColor{1.0f, 0.3f, 0.75f, 0.9f};
    static constexpr int DrawOrder = -(1 << 30);
    // Points of a circle's outline: round enough at the sizes on screen.
    static constexpr int CircleSegments = 16;

    ColliderOutlineDrawer(Scene& scene, const DebugSwitches& switches);

    // Line thickness in pixels for a screen this many pixels high: two pixels at 960,
    // never under one and a half.
    static float LineWidth(float screenHeight);

    int ScreenDrawOrder() const override { return DrawOrder; }
    void DrawScreen(RenderBackend& backend) override;

private:
    Scene* scene;
    const DebugSwitches* switches;
    std::vector<ColliderOutline> outlines;
    QuadBatch lines;
};
