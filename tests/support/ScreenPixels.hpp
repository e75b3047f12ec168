#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

class Scene;
class SceneRenderer;
class SdlRenderBackend;
class Text;

// What an offscreen SDL renderer shows, read back as RGBA rows from the top.
using Pixels = std::vector<std::uint8_t>;

// A hidden window's renderer of that size without vsync, made the active backend; null
// (the SDL error logged by the backend) when none can be had. SDL's video must be up.
std::unique_ptr<SdlRenderBackend> OpenOffscreenBackend(glm::ivec2 size);
// The whole scene as the screen shows it.
Pixels RenderFrame(Scene& scene, SceneRenderer& renderer, SdlRenderBackend& backend);
// The label drawn alone, untinted, on black: its glyphs white, an outlined label's rim
// dark; empty when it draws nothing.
Pixels DrawAlone(Text& label, float canvasScale, SdlRenderBackend& backend);

// The contrast (web accessibility formula) of each glyph edge of a label: for each
// solid pixel of `alone` and each of the four directions, the frame's pixel there
// against the frame's first pixel out of the glyph within a few pixels. Beside a glyph
// is the picture behind it, its backing plate or its own dark rim.
std::vector<double> GlyphEdgeContrasts(const Pixels& frame, const Pixels& alone, glm::ivec2 size);
// The share of `contrasts` at `least` or more (0 when there are none).
double ShareAtLeast(const std::vector<double>& contrasts, double least);
