/*
 * Draws a scene by merging neighbouring sprites into batches and handing them to the backend in
 * sorted order. Render runs a requested warm-up, selects the screen, draws the world directly or
 * between BeginWorld and EndWorld, then lets the screen drawers paint on top. DrawWorld fills the
 * shared vertex and index lists, and Flush sends and empties them whenever the texture, the
 * blending or a world drawer breaks the run.
 */
#include "platform/render/SceneRenderer.hpp"

#include <vector>

#include "platform/core/Scene.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/PostProcessing.hpp"
#include "platform/render/RenderWorld.hpp"
#include "platform/render/ScreenDrawer.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/render/SpriteWarmup.hpp"
#include "platform/render/WorldDrawer.hpp"

SceneRenderer::SceneRenderer() {
    vertices.reserve(4 * 1024);
    indices.reserve(6 * 1024);
}

void SceneRenderer::Flush(RenderBackend& backend) {
    if (!indices.empty()) {
        backend.DrawGeometry(batchTexture, vertices, indices, batchBlend);
        ++drawCalls;
    }
    // Clearing keeps the vectors' capacity, so later batches reuse the memory.
    vertices.clear();
    indices.clear();
    batchTexture = NoTexture;
}

void SceneRenderer::DrawWorld(Scene& scene, RenderBackend& backend, const Camera& camera) {
    drawCalls = 0;
    sprites = 0;
    const glm::ivec2 screen = backend.OutputSize();
    std::array<RenderVertex, 4> quad;
    RenderWorld& world = scene.Service<RenderWorld>();
    const std::vector<WorldDrawer*>& drawers = world.WorldDrawers();
    std::size_t nextDrawer = 0;
    // A drawer's layer is over once a sprite of a higher layer comes.
    const auto drawDrawersBelow = [&](int layer) {
        // The strict comparison holds a drawer back until its own layer's sprites are done: with
        // sprites on layers 0, 0 and 2, a drawer on layer 0 runs just before the third.
        while (nextDrawer < drawers.size() && drawers[nextDrawer]->WorldSortingLayer() < layer) {
            // Sprites batched so far must reach the backend first, or they would cover what the
            // drawer paints.
            Flush(backend);
            drawers[nextDrawer++]->DrawWorld(backend, camera, screen);
        }
    };
    for (SpriteRenderer* renderer : world.SortedRenderers()) {
        drawDrawersBelow(renderer->SortingLayer());
        const TextureId texture = renderer->BuildVertices(backend, camera, screen, quad);
        if (texture == NoTexture) continue;
        const BlendMode blend = renderer->Opaque() ? BlendMode::Opaque : BlendMode::Alpha;
        // The first sprite also gets here, because batchTexture starts as NoTexture, but an empty
        // batch sends nothing and is not counted.
        if (texture != batchTexture || blend != batchBlend) Flush(backend);
        batchTexture = texture;
        batchBlend = blend;
        const int base = static_cast<int>(vertices.size());
        vertices.insert(vertices.end(), quad.begin(), quad.end());
        // Two triangles share the quad's corners 0 and 2; for the second sprite in a batch, base
        // is 4, giving 4, 5, 6 and 4, 6, 7.
        for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
        ++sprites;
    }
    Flush(backend);
    // Drawers on the highest sprite layer or above it, or all of them when there are no sprites,
    // are still waiting here.
    for (; nextDrawer < drawers.size(); ++nextDrawer) drawers[nextDrawer]->DrawWorld(backend, camera, screen);
}

void SceneRenderer::WarmUpIfDue(Scene& scene, RenderBackend& backend) {
    if (scene.Service<RenderWorld>().TakeWarmupRequest()) SpriteWarmup::Run(scene, backend);
}

void SceneRenderer::Render(Scene& scene, RenderBackend& backend) {
    WarmUpIfDue(scene, backend);
    backend.SetRenderTarget(NoTexture);
    Camera* camera = Camera::Main();
    if (!camera) {
        backend.Clear(Color::Black());
    } else {
        PostProcessing* post = camera->GetComponent<PostProcessing>();
        if (post && post->IsActiveAndEnabled() && post->AnyEffect()) {
            post->BeginWorld(backend, camera->BackgroundColor());
            DrawWorld(scene, backend, *camera);
            post->EndWorld(backend);
        } else {
            if (post) post->ReleaseTargets(backend);
            backend.Clear(camera->BackgroundColor());
            DrawWorld(scene, backend, *camera);
        }
    }
    // Runs without a camera too, and after EndWorld, so effects do not touch these drawings.
    for (ScreenDrawer* drawer : scene.Service<RenderWorld>().SortedScreenDrawers()) drawer->DrawScreen(backend);
}
