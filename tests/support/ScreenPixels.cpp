/*
 * Turns what an offscreen renderer draws into byte arrays and measures how well text stands out in
 * them. A caller opens a backend, reads a scene frame and then one label alone, and hands both to
 * the edge measurement, which uses the label picture as a mask over the frame. Both must have the
 * same size, since one index addresses the same pixel in each.
 */
#include "support/ScreenPixels.hpp"

#include <algorithm>
#include <array>

#include <SDL2/SDL.h>

#include "platform/render/SceneRenderer.hpp"
#include "platform/render/SdlRenderBackend.hpp"
#include "platform/ui/Text.hpp"
#include "support/Contrast.hpp"

namespace {

Pixels ReadBack(SdlRenderBackend& backend) {
    const glm::ivec2 size = backend.OutputSize();
    Pixels pixels(static_cast<std::size_t>(size.x * size.y) * 4);
    // Read before Present, because SDL leaves the back buffer undefined once it is presented. At
    // 320 x 200 the buffer holds 256000 bytes in rows of 1280.
    SDL_RenderReadPixels(backend.Renderer(), nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), size.x * 4);
    backend.Present();
    return pixels;
}

} // namespace

std::unique_ptr<SdlRenderBackend> OpenOffscreenBackend(glm::ivec2 size) {
    WindowOptions options;
    options.width = size.x;
    options.height = size.y;
    options.hidden = true;
    options.vsync = false;
    std::unique_ptr<SdlRenderBackend> backend = SdlRenderBackend::Create(options);
    if (backend) RenderBackend::SetActive(backend.get());
    return backend;
}

Pixels RenderFrame(Scene& scene, SceneRenderer& renderer, SdlRenderBackend& backend) {
    backend.SetRenderTarget(NoTexture);
    renderer.Render(scene, backend);
    return ReadBack(backend);
}

Pixels DrawAlone(Text& label, float canvasScale, SdlRenderBackend& backend) {
    std::vector<TexturedQuad> quads;
    // A label that gives no list of quads is tried as one quad; if that fails too, there is
    // nothing to draw.
    if (!label.BuildQuads(backend, canvasScale, quads)) {
        TexturedQuad whole;
        if (!label.BuildQuad(backend, canvasScale, whole.vertices, whole.texture)) return {};
        quads.push_back(whole);
    }
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    backend.SetRenderTarget(NoTexture);
    backend.Clear(Color::Black());
    for (TexturedQuad& quad : quads) {
        for (RenderVertex& v : quad.vertices) v.color = Color::White();
        backend.DrawGeometry(quad.texture, quad.vertices, indices);
    }
    return ReadBack(backend);
}

std::vector<double> GlyphEdgeContrasts(const Pixels& frame, const Pixels& alone, glm::ivec2 size) {
    std::vector<double> contrasts;
    if (alone.size() != frame.size()) return contrasts;
    const auto at = [&](int x, int y) { return static_cast<std::size_t>((y * size.x + x) * 4); };
    const auto luminance = [&](std::size_t i) { return RelativeLuminance(frame[i], frame[i + 1], frame[i + 2]); };
    // Solid glyph pixels are nearly white alone; out of the glyph is black or the rim.
    constexpr int Solid = 200, Outside = 64, Reach = 4;
    constexpr std::array<glm::ivec2, 4> Directions{{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}};
    // The margin of Reach pixels keeps every sideways step inside the picture, so `at` needs no
    // bounds check.
    for (int y = Reach; y < size.y - Reach; ++y) {
        for (int x = Reach; x < size.x - Reach; ++x) {
            if (alone[at(x, y)] < Solid) continue;
            for (const glm::ivec2 d : Directions) {
                for (int k = 1; k <= Reach; ++k) {
                    const std::size_t beside = at(x + d.x * k, y + d.y * k);
                    // Half-covered edge pixels are stepped over: with 255 at x = 10, 120 at 11 and
                    // 0 at 12, the pair compared is 10 and 12. A direction with no outside pixel
                    // within Reach adds nothing.
                    if (alone[beside] >= Outside) continue;
                    contrasts.push_back(ContrastRatio(luminance(at(x, y)), luminance(beside)));
                    break;
                }
            }
        }
    }
    return contrasts;
}

double ShareAtLeast(const std::vector<double>& contrasts, double least) {
    if (contrasts.empty()) return 0.0;
    const auto count = std::count_if(contrasts.begin(), contrasts.end(), [&](double c) { return c >= least; });
    return static_cast<double>(count) / static_cast<double>(contrasts.size());
}
