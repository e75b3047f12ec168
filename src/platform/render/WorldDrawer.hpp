#pragma once

#include <glm/glm.hpp>

class Camera;
class RenderBackend;

// Something drawn into the world through the camera besides the sprite renderers (the
// particles). Register with the scene's RenderWorld (AddWorldDrawer in OnEnable,
// RemoveWorldDrawer in OnDisable); a drawer runs right after the sprites of its sorting
// layer, so it sits above them and below the next layer, and inside the post-processing.
// DrawWorld must only draw.
class WorldDrawer {
public:
    virtual ~WorldDrawer() = default;
    virtual int WorldSortingLayer() const = 0;
    virtual void DrawWorld(RenderBackend& backend, const Camera& camera, glm::ivec2 screenPixels) = 0;
};
