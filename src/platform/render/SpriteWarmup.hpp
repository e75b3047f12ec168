#pragma once

#include <vector>

#include "platform/render/RenderBackend.hpp"

class Scene;
class Camera;

// Rasterises, before they are first drawn, the sprites a scene can show: every
// SpriteRenderer's sprite, active or not (pooled copies and templates wait inactive),
// at the size its renderer shows it through the main camera, with every sprite that
// SpriteLibrary groups with it (animation frames, a card's two sides, a theme's
// walls) at the same scale; and every sprite a SpriteRasterSource (the UI canvas) lists.
// Nothing needs to be added here for new effects or popups: being in the scene is
// enough. SceneRenderer runs it whenever something asks through
// RenderWorld::RequestWarmup (a level being prepared), so no picture is rasterised in
// the middle of play.
class SpriteWarmup {
public:
    // The requests for the scene's sprites as they stand now.
    static std::vector<SpriteRasterRequest> Collect(Scene& scene, const Camera* camera, glm::ivec2 screenPixels);
    // Collects and has the backend rasterise what it has not yet, and has every source
    // prepare its texts; the number of sprites rasterised.
    static int Run(Scene& scene, RenderBackend& backend);
};
