#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/render/RenderBackend.hpp"

class Scene;
class Camera;

// Draws one frame of a scene: the main camera's background and the world's sprite
// renderers (through PostProcessing when the camera has it switched on), then the
// ScreenDrawers. When asked through RenderWorld::RequestWarmup (a level being
// prepared), it first rasterises what the scene can show (SpriteWarmup); a menu
// rasterises what it draws as it first draws it, so start-up does not wait for the
// pictures of a level not chosen yet. Does not present. Consecutive sprites with the same texture and
// blending (opaque or alpha) go out in one DrawGeometry call; each WorldDrawer (the
// particles) draws right after the sprites of its sorting layer. Steady-state frames allocate nothing.
class SceneRenderer {
public:
    SceneRenderer();

    void Render(Scene& scene, RenderBackend& backend);
    // The world only, into the current target (post-processing calls this).
    void DrawWorld(Scene& scene, RenderBackend& backend, const Camera& camera);

    // Draw calls and sprites of the last frame's world pass.
    int WorldDrawCalls() const { return drawCalls; }
    int WorldSprites() const { return sprites; }

private:
    void Flush(RenderBackend& backend);
    void WarmUpIfDue(Scene& scene, RenderBackend& backend);

    std::vector<RenderVertex> vertices;
    std::vector<int> indices;
    TextureId batchTexture = NoTexture;
    BlendMode batchBlend = BlendMode::Alpha;
    int drawCalls = 0;
    int sprites = 0;
};
